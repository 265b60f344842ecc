#!/usr/bin/env bash
# Rebinds a key the way a mouse player does, in a window of the X display this runs
# under (e.g. xvfb-run): skips the logo, opens the settings and their controls page,
# clicks "Walk right" and presses H; waits for the game to end and exits with its status.
# usage: rebind_in_window.sh KAELUN [OPTIONS...]
set -u

. "$(dirname "$0")/window_lib.sh"
open_game_window rebind_in_window "$@"

# A click at a design point (origin lower left) of the 800 x 480 window.
click() {
  act mousemove --window "$window" "$1" $((480 - $2))
  act mousedown 1
  sleep 0.1
  act mouseup 1
  sleep 0.8
}

act windowfocus --sync "$window"
sleep 1
click 750 50    # skip the logo
sleep 0.5
click 730 55    # settings
click 490 110   # controls
click 275 165   # walk right: waits for a key
act key --window "$window" h
wait "$game"
