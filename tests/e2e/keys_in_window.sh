#!/usr/bin/env bash
# Plays kaelun in a window of the X display this runs under (e.g. xvfb-run): holds W,
# then H, then switches fullscreen with F11, back with Alt+Enter and on again with F11;
# waits for the game to end and exits with its status.
# usage: keys_in_window.sh KAELUN [OPTIONS...]
set -u

timeout 240 "$@" &
game=$!

window=""
for _ in $(seq 300); do
  window=$(xdotool search --name '^Kaelun$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "keys_in_window: no Kaelun window appeared" >&2
  kill "$game" 2>/dev/null
  wait "$game"
  exit 1
fi

act() { xdotool "$@" >/dev/null 2>&1 || true; }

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
