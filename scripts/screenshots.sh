#!/usr/bin/env bash
# Regenerates docs/screenshots/: every screen, and a battle in each of the sixteen scenes,
# taken by the game itself (kaelun --headless --screenshot) from fixed profiles, input
# scripts and seeds, so two runs on the same build give the same pictures.
#   scripts/screenshots.sh [OUT_DIR]     (default: docs/screenshots)
# Uses build/release/kaelun (or $KAELUN), building it first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
game=${KAELUN:-build/release/kaelun}
if [ ! -x "$game" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target kaelun
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A profile in its own data directory: unlocked scene, last scene, all tutorials done.
# The first run of a data directory gives the starting gold, as for a new player.
profile() {
  local dir="$work/$1" unlock=$2 last=$3
  mkdir -p "$dir"
  cat >"$dir/settings.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
  <dict>
    <key>unlockSceneId</key><integer>$unlock</integer>
    <key>lastSceneId</key><integer>$last</integer>
    <key>bGuidePlay</key><true />
    <key>bGuideSkillUpdate</key><true />
    <key>bGuideWeaponUpdate</key><true />
    <key>bGuideDone</key><true />
    <key>hasStartGame</key><integer>1</integer>
  </dict>
</plist>
EOF
  echo "$dir"
}

run() {  # DATA_DIR FRAMES [kaelun options...]
  local data=$1 frames=$2
  shift 2
  "$game" --headless --seed 7 --data-dir "$data" --frames "$frames" "$@" >/dev/null
}

script() {  # NAME LINES...: an input script file
  local f="$work/$1.txt"
  shift
  printf '%s\n' "$@" >"$f"
  echo "$f"
}

# A new player: the opening, the first main menu, the stage select leading into the tutorial.
mkdir -p "$work/new"
run "$work/new" 700 --script "$(script new '640 tap 610 155')" \
  --screenshot 70:"$out/opening-text.png" --screenshot 345:"$out/opening-portraits.png" \
  --screenshot 430:"$out/opening-eye.png" --screenshot 620:"$out/main-menu-new.png" \
  --screenshot 690:"$out/stage-select-tutorial.png"

# A player midway (scenes 0-5 cleared, 6 open and current): the menus and screens.
mid=$(profile mid 6 6)
run "$mid" 520 --script "$(script menus \
  '10 tap 750 50' '60 tap 730 55' '110 tap 60 430' '140 tap 652 55' '190 tap 50 440' \
  '220 tap 610 260' '270 tap 90 45' '320 tap 40 438' '350 tap 370 45' '400 tap 40 438' '430 tap 230 45')" \
  --screenshot 50:"$out/main-menu.png" --screenshot 100:"$out/settings.png" --screenshot 180:"$out/help.png" \
  --screenshot 260:"$out/stage-select.png" --screenshot 310:"$out/character.png" \
  --screenshot 390:"$out/forge.png" --screenshot 480:"$out/skills.png"

# The settings' options and controls pages: the keys, one waiting for a key, the controller's.
run "$mid" 270 --script "$(script settings \
  '10 tap 750 50' '60 tap 730 55' '100 tap 310 110' '140 tap 60 430' '170 tap 490 110' '210 tap 275 105' \
  '240 back' '245 tap 310 38')" \
  --screenshot 135:"$out/settings-options.png" --screenshot 205:"$out/settings-controls.png" \
  --screenshot 235:"$out/settings-controls-waiting.png" --screenshot 265:"$out/settings-controls-pad.png"

# The tutorial's first lesson.
run "$(profile tutorial 1 0)" 130 --start 0-1 --screenshot 120:"$out/tutorial.png"

# Takes candidate frames FIRST, FIRST+STEP, ... of one run and keeps the first that shows
# what KIND asks for (tools/pick_screenshot.py looks at each picture).
pick() {  # KIND OUT_FILE FIRST STEP COUNT DATA_DIR [kaelun options...]
  local kind=$1 file=$2 first=$3 step=$4 count=$5 data=$6
  shift 6
  local shots=() candidates=() last=$((first + step * (count - 1)))
  for f in $(seq "$first" "$step" "$last"); do
    candidates+=("$work/candidate-$f.png")
    shots+=(--screenshot "$f:$work/candidate-$f.png")
  done
  run "$data" "$last" "$@" "${shots[@]}"
  local chosen
  chosen=$(/usr/bin/python3 tools/pick_screenshot.py "$kind" "${candidates[@]}") || {
    echo "screenshots: no frame of $file shows a $kind" >&2; exit 1; }
  cp "$chosen" "$file"
  rm -f "${candidates[@]}"
}

# A battle in every scene, the bot playing (12-1 and 15-1 show the boss bar), at the
# first of a few frames where no skill picture covers the field.
for s in $(seq 1 15); do
  pick battle "$out/battle-$s.png" 200 30 6 "$(profile "battle$s" 15 "$s")" --start "$s-1" --autoplay
done

# The end of a level: the stage-clear banner (the bot fells the last enemy of 1-1 at
# about frame 1300 with this seed).
pick stage-clear "$out/stage-clear.png" 1250 20 8 "$(profile clear 15 1)" --start 1-1 --autoplay

# Custom levels: the list of the installed example levels, and the small one in play.
custom=$(profile custom 6 6)
mkdir -p "$custom/levels" && cp -r examples/levels/* "$custom/levels/"
run "$custom" 170 --script "$(script custom '10 tap 750 50' '60 tap 610 260' '110 tap 700 34')" \
  --screenshot 165:"$out/custom-levels.png"
run "$(profile customplay 6 6)" 650 --level examples/levels/river-skirmish --autoplay --screenshot 640:"$out/custom-level.png"

# The keyboard-and-controller focus on every screen (focus-*.png). pads writes the "pad"
# lines of a script: each FRAME:BUTTON a press held two frames (a b start up down left
# right), or the Back key (esc); with PAD=1 they come from a controller, else from the
# keyboard.
pads() {
  local name=$1 f b k counts="" out=""
  shift
  local -A n=()
  for ev in "$@"; do
    f=${ev%%:*} b=${ev#*:}
    if [ "$b" = esc ]; then
      out+="$f back"$'\n'
      continue
    fi
    n[$b]=$((${n[$b]:-0} + 1))
    counts=""
    for k in "${!n[@]}"; do counts+=" $k=${n[$k]}"; done
    out+="$f pad ${PAD:-0} 0 0 0 0 0 0 $b$counts"$'\n'"$((f + 2)) pad ${PAD:-0} 0 0 0 0 0 0$counts"$'\n'
  done
  printf '%s' "$out" >"$work/$name.txt"
  echo "$work/$name.txt"
}
# The front end: the logo's skip, the main menu and its exit box, help, settings, the stage
# select, the character screen, the forge and the skill screen.
run "$(profile focus 6 6)" 570 --script "$(pads focus 5:down 20:a 80:b 110:right 125:a \
  140:down 155:down 170:a 200:b 215:down 230:down 245:right 260:a 290:b 305:a 340:a \
  380:b 395:right 410:a 450:b 465:right 480:right 495:a 545:down)" \
  --screenshot 12:"$out/focus-logo.png" --screenshot 70:"$out/focus-main-menu.png" \
  --screenshot 100:"$out/focus-exit-box.png" --screenshot 195:"$out/focus-help.png" \
  --screenshot 285:"$out/focus-settings.png" --screenshot 330:"$out/focus-stage-select.png" \
  --screenshot 375:"$out/focus-character.png" --screenshot 445:"$out/focus-skills.png" \
  --screenshot 560:"$out/focus-forge.png"
# The settings' controls page, reached with keys only.
run "$(profile focusctl 6 6)" 240 --script "$(pads focusctl 5:down 20:a 80:down 95:down 110:right 125:a \
  170:down 185:down 200:right 215:a 235:down)" --screenshot 239:"$out/focus-settings-controls.png"
# A new player with a controller: the stage select's first guided step.
mkdir -p "$work/guided"
PAD=1 run "$work/guided" 140 --script "$(PAD=1 pads guided 5:down 20:a 80:a)" \
  --screenshot 135:"$out/focus-stage-select-guided.png"
# The tutorial's first spotlight and 1-1's opening story (the tap key's cap beside them),
# the HUD's key caps, the pause menu and the leave box.
run "$(profile tut 1 0)" 100 --start 0-1 --script "$(pads tut 5:down 30:a)" \
  --screenshot 20:"$out/focus-tutorial-story.png" --screenshot 90:"$out/focus-tutorial.png"
run "$(profile story 1 1)" 400 --start 1-1 --script "$(pads story 5:down 60:a 70:a 80:a 90:a 100:a 110:a \
  120:a 130:a 140:a 150:a 250:start 300:down 350:b 360:esc 380:right)" \
  --screenshot 40:"$out/focus-story.png" --screenshot 240:"$out/focus-battle-keys.png" \
  --screenshot 290:"$out/focus-pause.png" --screenshot 390:"$out/focus-leave-box.png"
PAD=1 run "$(profile pad 1 1)" 260 --start 1-2 --script "$(PAD=1 pads pad 5:down)" \
  --screenshot 250:"$out/focus-battle-controller.png"
# Other languages: Japanese by --lang, German from the locale as a German desktop has it.
# The main menu, then its Quit box; the forge; the first story line of 1-1.
for lang in ja de; do
  if [ "$lang" = ja ]; then how=(--lang ja); envs=(); else how=(); envs=(LANG=de_DE.UTF-8); fi
  env "${envs[@]}" LANGUAGE= LC_ALL= LC_MESSAGES= "$game" --headless --seed 7 --data-dir "$(profile "menu-$lang" 6 6)" \
    --frames 400 "${how[@]}" --script "$(script "menus-$lang" '10 tap 750 50' '60 tap 741 433' '120 tap 490 190' '150 tap 610 260' \
      '200 tap 90 45' '250 tap 40 438' '280 tap 370 45')" \
    --screenshot 50:"$out/lang-$lang-menu.png" --screenshot 110:"$out/lang-$lang-message.png" \
    --screenshot 330:"$out/lang-$lang-forge.png" >/dev/null
  env "${envs[@]}" LANGUAGE= LC_ALL= LC_MESSAGES= "$game" --headless --seed 7 --data-dir "$(profile "story-$lang" 2 1)" \
    --frames 140 "${how[@]}" --start 1-1 --screenshot 130:"$out/lang-$lang-story.png" >/dev/null
done

echo "screenshots in $out/"
