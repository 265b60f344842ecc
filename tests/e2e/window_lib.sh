# Sourced by the scripts that play kaelun in a window of the X display they run under
# (e.g. xvfb-run): starts the game, finds its window, and gives the player's hands.

# Starts "$@" (the game and its options) with a time limit and waits for its window:
# sets $game (the process) and $window, or says so and exits 1. $1 of the call is the
# script's name for messages.
open_game_window() {
  local name=$1
  shift
  timeout 240 "$@" &
  game=$!
  window=""
  for _ in $(seq 300); do
    window=$(xdotool search --name '^Kaelun$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "$name: no Kaelun window appeared" >&2
    kill "$game" 2>/dev/null
    wait "$game"
    exit 1
  fi
}

# The game may reach its last frame before the player is done.
act() { xdotool "$@" >/dev/null 2>&1 || true; }
