#!/usr/bin/env python3
"""Writes fonts/strings.xml, the game's English string table, from the tables below, and
fonts/strings-<code>.xml for every other language from tools/strings/<module>.py.

Every text the player reads is edited here and nowhere else. The output is a property
list whose root dict maps each key to its text; a line break inside a text is written as
the two characters backslash + n, which the game turns back into a line feed on lookup.

Keys that the game joins with a number ("%s%d", getDesString) end or start with the space
or punctuation that the number needs, so "role_level" + 5 reads "Level: 5".

A translation must give every English key and no other, and the same number of tutorial
and story lines; the generator refuses one that does not.

Usage: gen_strings.py [ASSET_ROOT]   (default: the repository's assets/)
The output depends only on these files, so two runs give the same bytes.
"""
from __future__ import annotations

import importlib
import os
import sys
from xml.sax.saxutils import escape

# A story line lives in a 400 x 100 box at font size 20: about two lines of 45 characters.
STORY_MAX_CHARS = 90
# The upgrade-screen tutorial box is 400 x 60: two short lines.
GUIDE_OUT_MAX_CHARS = 60

PORTRAIT_OF = {"K": "kaelun", "S": "serkath", "N": "nocta", "T": "telvo", "R": "ruvel", "D": "dolmir"}

# ---------------------------------------------------------------------------------------
# Screens, HUD, boxes and buttons. Real line breaks here become backslash-n in the file.
# ---------------------------------------------------------------------------------------
UI_TEXTS: list[tuple[str, str]] = [
    # logo and opening
    ("open_text_1", "The seals that bind the demon lord are breaking."),
    ("open_text_2", "Only one ninja still stands in the way: Kaelun."),
    ("skip", "Skip"),
    # main menu, settings
    ("button_startgame", "Start"),
    ("button_continuegame", "Continue"),
    ("button_newgame", "New Game"),
    ("info_exit", "Quit the game?"),
    ("alert_newgame", "Start a new game?\nStage progress is reset;\ngold and upgrades stay."),
    ("kefu_info", "Support: kaelun-support@example.org"),
    ("button_music_on", "Music: On"),
    ("button_music_off", "Music: Off"),
    ("button_sound_on", "Sound: On"),
    ("button_sound_off", "Sound: Off"),
    # settings: the options and controls pages
    ("button_options", "Options"),
    ("button_controls", "Controls"),
    ("option_musicvolume", "Music: "),
    ("option_soundvolume", "Effects: "),
    ("option_fullscreen_on", "Fullscreen: On"),
    ("option_fullscreen_off", "Fullscreen: Off"),
    ("option_rumble_on", "Rumble: On"),
    ("option_rumble_off", "Rumble: Off"),
    ("option_reduceflashing_on", "Reduce flashing: On"),
    ("option_reduceflashing_off", "Reduce flashing: Off"),
    ("option_screenshake_on", "Screen shake: On"),
    ("option_screenshake_off", "Screen shake: Off"),
    ("controls_keyboard", "Keyboard keys"),
    ("controls_controller", "Controller buttons"),
    ("controls_presskey", "Press a key"),
    ("controls_pressbutton", "Press a button"),
    ("button_resetcontrols", "Reset to defaults"),
    ("action_walkup", "Walk up"),
    ("action_walkdown", "Walk down"),
    ("action_walkleft", "Walk left"),
    ("action_walkright", "Walk right"),
    ("action_attack", "Attack"),
    ("action_fireball", "Fireball"),
    ("action_blackflame", "Black flame"),
    ("action_guardian", "Guardian"),
    ("action_switchsword", "Switch sword"),
    ("action_pause", "Pause"),
    # the settings screen's language entry: "button_language" + the chosen language's own name
    ("button_language", "Language: "),
    ("language_name", "English"),
    # custom levels: the stage select's button, the list, and a level the game refuses
    ("custom_levels_button", "Custom levels"),
    ("custom_levels_title", "Custom levels"),
    ("custom_levels_none", "No custom levels yet."),
    ("custom_levels_hint", "To add a level, copy its folder into"),
    ("custom_levels_more", "More"),
    ("custom_level_refused", "This level cannot be played:"),
    # message boxes
    ("button_ok", "OK"),
    ("button_cancel", "Cancel"),
    ("alert_back", "Leave this battle?\nThe level's progress\nwill be lost."),
    ("save_failed", "Progress could not be saved:"),
    ("pass_game_alert", "Dolmir is sealed and\nthe land is free again.\nThank you for playing!"),
    # pause dialog
    ("button_returngame", "Resume"),
    ("button_goselect", "Stage Select"),
    ("button_gomainmenu", "Main Menu"),
    # battle status line
    ("status_eatrice", "You ate a rice ball: health restored!"),
    ("status_eatbluestone", "A bluestone restores your chakra!"),
    ("status_nomagic", "Not enough chakra!"),
    ("status_upgradelevel", "Level up! You grow stronger."),
    ("status_knockout", "Knocked out! Kaelun gets back up."),
    # boss bar: the name of the boss on the field
    ("boss_serkath", "Serkath, the Snake General"),
    ("boss_ruvel", "Ruvel the Warlord"),
    ("boss_dolmir", "Dolmir, the Demon Lord"),
    # level-clear banner ("stage_clear_knockouts" is followed by the count)
    ("stage_clear", "Stage clear!"),
    ("stage_clear_door", "The way is open: head for the door"),
    ("stage_clear_knockouts", "Knock-outs: "),
    # stage select: the tutorial scene's marker (the others show their numbers)
    ("select_tutorial", "Dojo"),
    # character screen plates ("%s%d") and the forge's figures (text, number, "null")
    ("role_level", "Level: "),
    ("role_life", "Life: "),
    ("role_chakela", "Chakra: "),
    ("role_attack", "Attack: "),
    ("role_crit", "Crit: "),
    ("role_dodge", "Dodge: "),
    ("null", ""),
    # sword forge
    ("weapon1_name", "Reedfang"),
    ("weapon2_name", "Voltwing"),
    ("weapon3_name", "Duskhilt"),
    ("weapon_des_1", "Success chance: "),
    ("des_end", "%"),
    ("weapon_des_3", "Guaranteed: "),
    ("weapon_des_3_end", " of 10"),
    # skill screen: tabs, then "start" + damage + "skill_end"; guardian levels stand alone
    ("skill_1", "Fireball"),
    ("skill_2", "Black Flame"),
    ("skill_3", "Guardian"),
    ("skill1_1_start", "Fireball\nBurns the foes in a line ahead\nfor "),
    ("skill1_3_start", "Great Fireball\nA huge blaze burns the foes ahead\nfor "),
    ("skill2_1_start", "Black Flame\nStrikes every foe on the field\nfor "),
    ("skill2_3_start", "Dragon Flame\nBlack dragons strike every foe\nfor "),
    ("skill_end", " damage."),
    ("skill3_1_start", "Guardian Form I\nBecome Aegor, a giant whose life\ndrains away. Two blows a swing."),
    ("skill3_2_start", "Guardian Form II\nAegor's blade reaches farther\nand strikes four times."),
    ("skill3_3_start", "Guardian Form III\nThe longest blade, and no blow\ncan hurt the giant."),
]

# In-battle tutorial messages, one per spotlight, in spotlight order.
GUIDE_INFO: list[str] = [
    "Tap the glowing sword button: it switches between your three swords.",
    "This stick walks the hero. Tap it and watch him take a few steps.",
    "Tap the attack button to strike. Quick taps chain a four-blow combo.",
    "The fireball burns every enemy in a line ahead. It costs 50 chakra.",
    "The black flame strikes every enemy on the field for 100 chakra.",
    "Tap the guardian to become Aegor, a giant. His life drains with time.",
    "As Aegor, the attack button swings a huge blade. Strike them down!",
    "Well done! Tap the stick to walk right, out through the door.",
]

# Upgrade-screen tutorial messages, one per step, in step order.
GUIDE_OUT_INFO: list[str] = [
    "Tap the training ground to learn how to fight.",
    "Well fought! Tap Skills to grow your powers.",
    "Tap here to raise the fireball by one level.",
    "Now tap the forge to strengthen your swords.",
    "Tap Forge to upgrade your sword with gold.",
    "You are ready. Tap the first stage to begin!",
]

# ---------------------------------------------------------------------------------------
# The campaign's story: (level index, "open" or "end", [(speaker, line), ...]) in item
# order. Item i gets the key "talk-<i+1>-<level index>-<part>".
# ---------------------------------------------------------------------------------------
STORY: list[tuple[int, str, list[tuple[str, str]]]] = [
    (1, "open", [  # 1-1: home too late
        ("K", "Smoke over Mistvale... I came home too late."),
        ("K", "Bandits in the streets, peddlers throwing kunai. Someone paid them well."),
        ("K", "Stay sharp, blade. Whoever sent them will answer to Kaelun."),
    ]),
    (3, "end", [  # 1-3
        ("K", "The last of them fled into the hills. The village is safe for now."),
        ("K", "Their leader dropped this scale. Black and cold... a snake's."),
        ("K", "Serkath, the snake general? If he is behind this, I go east."),
    ]),
    (4, "open", [  # 2-1: the risen dead
        ("K", "The old battlefield. These dead were buried a hundred years ago."),
        ("S", "And now they march for me. Welcome, little ninja. I am Serkath."),
        ("K", "Why raid Mistvale? Those were farmers, not soldiers."),
        ("S", "Your village sat on a seal, and my master needed it broken. Now die."),
    ]),
    (6, "end", [  # 2-3
        ("S", "Hsss... you fight well. But one seal is broken, and more will fall."),
        ("K", "Run, snake. Wherever you try to break a seal, I will be there."),
    ]),
    (7, "open", [  # 3-1: the kunoichi
        ("N", "So you are the ninja who hunts Serkath. I am Nocta."),
        ("K", "A kunoichi of the shadow clan. Do you serve the snake too?"),
        ("N", "I serve whoever holds my clan's oath. Turn back, Kaelun."),
        ("K", "I can't. Step aside, or draw your blade."),
    ]),
    (9, "end", [  # 3-3
        ("K", "Nocta vanished in the smoke. She held back her blade... why?"),
    ]),
    (10, "open", [  # 4-1: the mountain temple
        ("K", "A temple on the mountain road. Someone still lives up here."),
        ("T", "Only an old monk. I am Telvo. I have waited for you, young one."),
        ("K", "Waited? Then you know why the seals are breaking."),
        ("T", "Serkath breaks the seals on Dolmir the demon lord. When the last breaks, he wakes."),
        ("N", "Enough stories, old man. My orders are to silence you both."),
    ]),
    (12, "end", [  # 4-3: the guardian
        ("K", "They are beaten. Telvo, are you hurt?"),
        ("T", "Bruised, nothing more. Listen: Dolmir must never wake."),
        ("K", "Against a demon, my swords alone may not be enough."),
        ("T", "Then call on Aegor, the guardian spirit. He answers the brave."),
        ("K", "Aegor... I can feel him. Thank you, Telvo. I go to the marshes."),
    ]),
    (13, "open", [  # 5-1: the marsh seal
        ("S", "You again! The marsh dead will drag you under."),
        ("K", "The second seal lies beneath this marsh, doesn't it?"),
        ("S", "Clever boy. Too clever to live."),
        ("K", "We'll see. Aegor and I have learned a few things."),
    ]),
    (15, "end", [  # 5-3
        ("K", "Serkath slipped away again, but the marsh seal still holds."),
        ("K", "His trail leads north, to the river fort."),
    ]),
    (16, "open", [  # 6-1: who pays
        ("K", "The river fort crawls with his creatures. Show yourself, Serkath!"),
        ("S", "Hsss! The seal under this fort is mine tonight."),
        ("K", "Who pays for your war? A snake never had this much gold."),
        ("S", "The warlord Ruvel. He wants Dolmir's power, and he will have it."),
        ("K", "Ruvel... Then after you, I have a warlord to visit."),
    ]),
    (18, "end", [  # 6-3
        ("K", "The fort is ours and its seal holds. Serkath fled to his canyon lair."),
        ("K", "This time there is no escape. I'll end him there."),
    ]),
    (19, "open", [  # 7-1
        ("K", "Snake Canyon. The air reeks of poison and old bones."),
        ("K", "His lair must lie past these dead guards. Keep moving."),
    ]),
    (21, "end", [  # 7-3
        ("K", "The canyon is quiet at last. His lair is just ahead."),
    ]),
    (22, "open", [  # 8-1: the snake's nest
        ("S", "You crawled all the way to my nest? How brave. How foolish."),
        ("K", "It ends here, Serkath. No more seals, no more raids."),
        ("S", "Then face my fangs! Nothing outruns my great wave!"),
        ("K", "I've dodged worse than a snake's spit. Come!"),
    ]),
    (22, "end", [
        ("S", "Hsss... Ruvel already holds... the last seal. You are too late."),
        ("K", "Then I'll take it from Ruvel. Rest, snake."),
    ]),
    (23, "open", [  # 9-1: the warlord's lands
        ("K", "Ruvel's lands. His soldiers fight for pay, not for him."),
        ("K", "Every road leads to his castle. I'll cut my way through."),
    ]),
    (25, "end", [  # 9-3
        ("R", "So this is the ninja who killed my snake. I am Ruvel."),
        ("K", "Give up the last seal, warlord. Dolmir will devour you too."),
        ("R", "Dolmir will make me king of every land. Come to my castle, if you dare."),
        ("K", "I will. Leave the gate open."),
    ]),
    (26, "open", [  # 10-1: Nocta's hostages
        ("N", "Kaelun. Ruvel sent me to stop you. I am sorry."),
        ("K", "Nocta, why serve him? You hold back every time we fight."),
        ("N", "He keeps my clan in his dungeons. If I fail, they die."),
        ("K", "Then fight me, and when it's over, let me free them."),
    ]),
    (28, "end", [  # 10-3
        ("K", "Enough, Nocta. Your clan is behind that door, isn't it?"),
        ("N", "Yes... You beat my sisters without killing one. Why?"),
        ("K", "Because they fight for hostages, not for Ruvel."),
        ("N", "Then I owe you. Go on; I will lead my clan out the back way."),
        ("K", "Be careful. Ruvel will know by nightfall."),
    ]),
    (29, "open", [  # 11-1: the iron guard
        ("K", "Your hostages are free, Ruvel. Your army is next."),
        ("R", "Ha! The kunoichi were nothing. My iron guard never breaks."),
        ("K", "Iron breaks when you strike it right."),
        ("R", "Then strike, ninja. My castle walls are waiting."),
    ]),
    (31, "end", [  # 11-3
        ("K", "The outer walls have fallen. Ruvel waits in the keep."),
    ]),
    (32, "open", [  # 12-1: the warlord
        ("R", "Here you are at last. The last seal is in my hand."),
        ("K", "Break it and Dolmir wakes. He will never share his power."),
        ("R", "He swore me a crown. Now kneel, or fall!"),
    ]),
    (32, "end", [
        ("K", "It's over, Ruvel. Give me the seal."),
        ("R", "Too late... I broke it before you came. Dolmir is free."),
        ("K", "You fool. What did he promise you?"),
        ("R", "Everything... and he gave me nothing. Stop him, ninja..."),
        ("K", "Ruvel is gone. Dolmir, I am coming for you."),
    ]),
    (33, "open", [  # 13-1: the Dusk Gate
        ("T", "Kaelun! I felt the last seal break. Dolmir is awake."),
        ("K", "Telvo! Where will he go?"),
        ("T", "To his citadel beyond the Dusk Gate. His army rises around it."),
        ("K", "Then I'll cut through it. Pray for me, old friend."),
    ]),
    (35, "end", [  # 13-3
        ("K", "The road to the Dusk Gate is open. Only his last guards remain."),
    ]),
    (36, "open", [  # 14-1: shadows wearing faces
        ("N", "Kaelun! My clan is safe. We came to repay our debt."),
        ("K", "Nocta! But those kunoichi ahead wear your clan's colours."),
        ("N", "Dolmir's shadows, stealing our shape. Cut them down; they're not us."),
        ("K", "Then fight beside me. The Dusk Gate is near."),
    ]),
    (38, "end", [  # 14-3
        ("N", "The Dusk Gate. Dolmir waits beyond it. My clan will hold this side."),
        ("K", "Thank you, Nocta. If I don't come back, tell Telvo I tried."),
    ]),
    (39, "open", [  # 15-1: the demon lord
        ("D", "At last, the little ninja who broke all my servants."),
        ("K", "Dolmir. Your seals are gone, but I am still here."),
        ("D", "Then you will be the first to fall in my new age."),
    ]),
    (39, "end", [
        # 91-93: after his last fall, the end of the campaign
        ("K", "Your halo is shattered, Dolmir. This time you stay down."),
        ("D", "Impossible... a mortal... The seals... are closing..."),
        ("K", "It's over. Telvo, Nocta... we can go home."),
        # 94-98: after his second fall he shows his true form
        ("K", "Down again, and still you rise. What are you?"),
        ("D", "You have seen my mask. Now see my true face!"),
        ("K", "His halo burns black... This is his true form!"),
        ("K", "Aegor, Telvo, Nocta... lend me your strength once more."),
        ("D", "Come, then. I will grind your bones into my throne!"),
        # 99-104: after his first fall he raises Ruvel
        ("K", "You're bleeding, demon. It's almost over."),
        ("D", "Over? My servants never stay dead. Rise, Ruvel!"),
        ("K", "Ruvel?! I saw you fall in your own keep..."),
        ("K", "His eyes are empty. Dolmir works him like a puppet."),
        ("D", "Kill your old enemy twice, ninja. If you can."),
        ("K", "Forgive me, Ruvel. I'll cut your strings."),
    ]),
]

# Who speaks in each slice of the story list, in order, as the campaign tables have it.
# The generator refuses a story table that drifts from it.
SPEAKERS: list[tuple[int, str, str]] = [
    (1, "open", "KKK"), (3, "end", "KKK"), (4, "open", "KSKS"), (6, "end", "SK"),
    (7, "open", "NKNK"), (9, "end", "K"), (10, "open", "KTKTN"), (12, "end", "KTKTK"),
    (13, "open", "SKSK"), (15, "end", "KK"), (16, "open", "KSKSK"), (18, "end", "KK"),
    (19, "open", "KK"), (21, "end", "K"), (22, "open", "SKSK"), (22, "end", "SK"),
    (23, "open", "KK"), (25, "end", "RKRK"), (26, "open", "NKNK"), (28, "end", "KNKNK"),
    (29, "open", "KRKR"), (31, "end", "K"), (32, "open", "RKR"), (32, "end", "KRKRK"),
    (33, "open", "TKTK"), (35, "end", "K"), (36, "open", "NKNK"), (38, "end", "NK"),
    (39, "open", "DKD"), (39, "end", "KDKKDKKDKDKKDK"),
]
STORY_ITEMS = 105


def story_keys() -> list[tuple[str, str, str]]:
    """(key, speaker, line) for every story item in item order, after checking the table."""
    got = [(level, part, "".join(s for s, _ in lines)) for level, part, lines in STORY]
    if got != SPEAKERS:
        for want, have in zip(SPEAKERS, got):
            if want != have:
                raise SystemExit(f"story slice {have} does not match the campaign's {want}")
        raise SystemExit(f"story has {len(got)} slices, the campaign {len(SPEAKERS)}")
    out = []
    for level, part, lines in STORY:
        for speaker, text in lines:
            if speaker not in PORTRAIT_OF:
                raise SystemExit(f"unknown speaker {speaker!r}")
            out.append((f"talk-{len(out) + 1}-{level}-{part}", speaker, text))
    if len(out) != STORY_ITEMS:
        raise SystemExit(f"story has {len(out)} items, the campaign {STORY_ITEMS}")
    return out


def _check_length(key: str, text: str, limit: int) -> None:
    if len(text) > limit:
        raise SystemExit(f"{key}: {len(text)} characters, the box holds about {limit}")


def all_entries() -> list[tuple[str, str]]:
    """Every (key, text) of the table, in file order; fails on a duplicate or overlong text."""
    entries = list(UI_TEXTS)
    entries += [(f"guideInfo{i}", t) for i, t in enumerate(GUIDE_INFO, 1)]
    entries += [(f"guideOutInfo{i}", t) for i, t in enumerate(GUIDE_OUT_INFO, 1)]
    for key, text in entries[len(UI_TEXTS):]:
        _check_length(key, text, GUIDE_OUT_MAX_CHARS if key.startswith("guideOut") else STORY_MAX_CHARS)
    for key, _, text in story_keys():
        _check_length(key, text, STORY_MAX_CHARS)
        entries.append((key, text))
    seen: set[str] = set()
    for key, _ in entries:
        if key in seen:
            raise SystemExit(f"duplicate key {key}")
        seen.add(key)
    return entries


def encode(text: str) -> str:
    """A text as it stands in the file: XML-escaped, line breaks as backslash + n."""
    if "\\n" in text:
        raise SystemExit(f"write real line breaks in the table, not backslash-n: {text!r}")
    return escape(text).replace("\n", "\\n")


def plist_text(entries: list[tuple[str, str]]) -> str:
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
    ]
    for key, text in entries:
        out.append(f"    <key>{escape(key)}</key>")
        out.append(f"    <string>{encode(text)}</string>")
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out)


# The other languages: strings file code -> module under tools/strings/.
TRANSLATIONS: list[tuple[str, str]] = [
    ("fr", "fr"), ("de", "de"), ("es", "es"), ("pt-BR", "pt_BR"), ("ja", "ja"), ("zh-CN", "zh_CN"),
]

NBSP = "\u00a0"


def french_typography(text: str) -> str:
    """A no-break space before the high punctuation and the percent sign, as French sets them."""
    for mark in (":", ";", "!", "?", "%"):
        text = text.replace(" " + mark, NBSP + mark)
    return text


TYPOGRAPHY = {"fr": french_typography}


def translated_entries(code: str, module_name: str) -> list[tuple[str, str]]:
    """The language's (key, text) pairs in the English file's order, after checking completeness."""
    tr = importlib.import_module(f"strings.{module_name}")
    ui_keys = [k for k, _ in UI_TEXTS]
    if set(tr.UI) != set(ui_keys):
        missing = sorted(set(ui_keys) - set(tr.UI))
        extra = sorted(set(tr.UI) - set(ui_keys))
        raise SystemExit(f"{code}: UI texts differ from English: missing {missing}, unknown {extra}")
    for name, want in (("GUIDE_INFO", GUIDE_INFO), ("GUIDE_OUT_INFO", GUIDE_OUT_INFO), ("STORY", story_keys())):
        if len(getattr(tr, name)) != len(want):
            raise SystemExit(f"{code}: {name} has {len(getattr(tr, name))} lines, English {len(want)}")
    entries = [(k, tr.UI[k]) for k in ui_keys]
    entries += [(f"guideInfo{i}", t) for i, t in enumerate(tr.GUIDE_INFO, 1)]
    entries += [(f"guideOutInfo{i}", t) for i, t in enumerate(tr.GUIDE_OUT_INFO, 1)]
    entries += [(key, t) for (key, _, _), t in zip(story_keys(), tr.STORY)]
    fix = TYPOGRAPHY.get(code, lambda t: t)
    return [(k, fix(t)) for k, t in entries]


def write_table(root: str, name: str, entries: list[tuple[str, str]]) -> None:
    path = os.path.join(root, "fonts", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(entries))
    print(f"wrote {os.path.normpath(path)}")


def main(argv: list[str]) -> int:
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets")
    sys.path.insert(0, here)
    write_table(root, "strings.xml", all_entries())
    for code, module_name in TRANSLATIONS:
        write_table(root, f"strings-{code}.xml", translated_entries(code, module_name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
