#!/usr/bin/env bash
# Plays kaelun in a window of the X display this runs under (e.g. xvfb-run) the way a
# player does: the mouse on the HUD's stick, the pad's keys, Escape for Back; then waits
# for the game to end and exits with its status.
# usage: play_in_window.sh KAELUN [OPTIONS...]
set -u

. "$(dirname "$0")/window_lib.sh"
open_game_window play_in_window "$@"

act windowfocus --sync "$window"
sleep 1
# The stick: the design point (96, 97) is (96, 383) in the 800 x 480 window. Press it,
# drag the thumb left, hold, let go.
act mousemove --window "$window" 96 383 mousedown 1
sleep 0.2
act mousemove --window "$window" 60 383
sleep 0.1
act mousemove --window "$window" 40 390
sleep 1.2
act mouseup 1
# The pad on the keyboard: walk right a while, strike three times.
act keydown --window "$window" d
sleep 0.8
act keyup --window "$window" d
for _ in 1 2 3; do
  act key --window "$window" j
  sleep 0.15
done
# Back opens the leave box, which pauses the battle; Back again closes it.
act key --window "$window" Escape
sleep 1
act key --window "$window" Escape

wait "$game"
