#!/usr/bin/env bash
# Plays kaelun in a window of the X display this runs under (e.g. xvfb-run): holds W,
# then H, then switches fullscreen with F11, back with Alt+Enter and on again with F11;
# waits for the game to end and exits with its status.
# usage: keys_in_window.sh KAELUN [OPTIONS...]
set -u

. "$(dirname "$0")/window_lib.sh"
open_game_window keys_in_window "$@"

act windowfocus --sync "$window"
sleep 1
act keydown --window "$window" w
sleep 0.6
act keyup --window "$window" w
sleep 0.2
act keydown --window "$window" h
sleep 0.6
act keyup --window "$window" h
sleep 0.2
act key --window "$window" F11
sleep 0.4
act key --window "$window" alt+Return
sleep 0.4
act key --window "$window" F11
wait "$game"
