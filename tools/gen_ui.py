#!/usr/bin/python3
"""Generates the UI sprite sheets and the tutorials' loose pictures.

    /usr/bin/python3 tools/gen_ui.py [OUTPUT_ROOT]     (default: assets/ beside tools/)

Deterministic: no unseeded randomness, no timestamps, so a second run gives the same bytes.

Which sheet carries a frame follows from which sheets are loaded on every way to a screen:
  logo                 gamescene
  main menu            commonbtn + mmui        (settings and help pushed over it)
  stage select, battle gameui + bullets + gamescene   (also a battle opened with --start;
                       character screen, forge, skill screen, pause, settings, help and
                       message boxes are opened over these)
  help                 adds helpui over either group
So the settings screen and the message box, reachable from both groups, have their frames
in both: commonbtn/mmui and gameui carry copies under the same name, drawn alike.
helpui holds only its background: the help screen drops helpui's frames from the cache
when it closes, and a shared frame (btn_back.png) dropped there would vanish from the
screen below it.
"""
from __future__ import annotations

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetlib import style  # noqa: E402
from assetlib.atlas import save_png, write_sheet  # noqa: E402
from uiart import backdrops, guide, hud, icons, portraits, screens  # noqa: E402
from uiart.kit import round_button  # noqa: E402

G, B, S, C, M, H = "gameui", "bullets", "gamescene", "commonbtn", "mmui", "helpui"

# frame name                      sheets    used by
FRAME_SHEETS = {
    # battle HUD and joystick
    "rocker_bg.png":              (G,),     # joystick ring, radius 70
    "rocker_ball.png":            (G,),
    "bg_status.png":              (G,),     # status frame at (2, 362)
    "value_hp.png":               (G,),
    "value_magic.png":            (G,),
    "value_exp.png":              (G,),
    "bg_remainder.png":           (G,),     # enemies-alive frame
    "bg_tips.png":                (G,),     # status message
    "combo.png":                  (G,),
    "head_kaelun.png":            (G,),     # portrait button
    "head_aegorward.png":         (G,),     # portrait in guardian form
    "wp_reedfangjian.png":        (G,),     # sword switch, character screen
    "wp_voltwingjian.png":        (G,),
    "wp_duskhiltjian.png":        (G,),
    "skill_aegorward.png":        (G,),     # guardian button
    "skill_chudao.png":           (G,),     # attack button
    "skill_emberorbshu.png":      (G,),     # fire-ball skill
    "skill_solbrand.png":         (G,),     # black-flame skill
    "skill_mask.png":             (G,),     # cool-down shade of both skills
    "btn_menu.png":               (G,),     # opens the pause dialog
    "guideArraw.png":             (G,),     # arrow towards the last enemy
    "value_enemy_hp_bg.png":      (G,),     # enemy health bar
    "value_enemy_hp.png":         (G,),
    "boss_bar_bg.png":            (G,),     # the boss's bar at the top of the screen
    "boss_bar.png":               (G,),
    "stage_clear_bg.png":         (G,),     # the level-clear banner
    "item_rice.png":              (G,),     # pickups, character screen counters
    "item_bluestone.png":         (G,),
    "gold.png":                   (G,),     # character screen, forge, skill screen
    # pause dialog, settings, help button, message box: both groups where reachable from both
    "zjm.png":                    (G, M),   # menu backdrop
    "title_kaelun.png":           (M,),     # the game's name over the main menu
    "title_menu.png":             (G,),
    "title_setting.png":          (G, M),
    "btn_back.png":               (G, C),
    "btn_help.png":               (G, C),
    "btn_setting.png":            (G, C),
    "btn_exit.png":               (C,),
    "tab.png":                    (G, C),
    "tab_active.png":             (G, C),
    "alert_board.png":            (G, C),
    "alert_button.png":           (G, C),
    # stage select
    "bg_newlevelselect.png":      (G,),
    "pass_position.png":          (G,),
    "now_position.png":           (G,),
    "nopass_position.png":        (G,),
    "marker_badge.png":           (G,),     # the tag with a marker's scene number
    "btn_player.png":             (G,),
    "btn_skill.png":              (G,),
    "btn_wenpon.png":             (G,),
    # character screen
    "bg_property.png":            (G,),
    "btn_updata.png":             (G,),     # counter frame, skill-screen buy button
    "bg_equipped.png":            (G,),
    # sword forge
    "bg_light.png":               (G,),
    "line.png":                   (G,),
    "lever_bg.png":               (G,),
    "forge.png":                  (G,),
    "forge10.png":                (G,),
    "offers.png":                 (G,),
    "updata_succeed.png":         (G,),
    "updata_failed.png":          (G,),
    # skill screen
    "text_bg.png":                (G,),
    "skill_off.png":              (G,),
    "skill_on.png":               (G,),
    "level_lock.png":             (G,),
    # projectiles
    "falwoodshangren_kuwu.png":   (B,),
    "nocta_weapon.png":           (B,),
    # story dialogue (the logo shows the kaelun and ruvel busts)
    "dialog_bg.png":              (S,),
    "dialog_tip1.png":            (S,),
    "dialog_tip2.png":            (S,),
    "dialog_role_kaelun.png":     (S,),
    "dialog_role_serkath.png":    (S,),
    "dialog_role_nocta.png":      (S,),
    "dialog_role_telvo.png":      (S,),
    "dialog_role_ruvel.png":      (S,),
    "dialog_role_dolmir.png":     (S,),
    # help screen
    "helpbg.png":                 (H,),
}

SHEET_FILES = {G: "ui/gameui.plist", B: "bullets/bullets.plist", S: "ui/gamescene.plist",
               C: "ui/commonbtn.plist", M: "ui/mmui.plist", H: "ui/helpui.plist"}

LOOSE = {
    "guide/guideArrow.png": guide.guide_arrow,
    "guide/guideCircle.png": guide.guide_circle,
    "guide/guideBg.png": guide.guide_bg,
}

SKILL = 80  # skill, guardian and sword buttons; the attack button is larger


def _sword(blade, edge, guard, grip, glow):
    return lambda p, cx, cy, r: icons.sword(p, cx, cy, r * 1.2, blade, edge, guard, grip, glow=glow)


def _skill_mask():
    from uiart.paint import Pic
    pic = Pic(SKILL, SKILL)
    c = SKILL / 2
    pic.circle(c - 0.5, c - 1, SKILL / 2 - 2.5, (10, 6, 12, 160), None)
    return pic.out()


def _head_kaelun(bust):
    face = portraits.head_crop(bust, 62)
    return hud.head_button(lambda p, cx, cy, r: _face_in_disc(p, face, cx, cy, r), style.LACQUER)


def _face_in_disc(pic, face, cx, cy, r):
    from PIL import Image, ImageDraw
    m = Image.new("L", face.size, 0)
    ImageDraw.Draw(m).ellipse((1, 1, face.width - 2, face.height - 2), fill=255)
    clipped = Image.new("RGBA", face.size, (0, 0, 0, 0))
    clipped.paste(face, (0, 0), m)
    pic.paste_out(clipped, cx - face.width / 2, cy - face.height / 2 + 2)


def painters():
    """Frame name -> function drawing it. Each is called once; shared frames reuse the picture."""
    busts = {}

    def bust(name):
        if name not in busts:
            busts[name] = portraits.PORTRAITS[name]()
        return busts[name]

    return {
        "rocker_bg.png": hud.rocker_bg,
        "rocker_ball.png": hud.rocker_ball,
        "bg_status.png": hud.bg_status,
        "value_hp.png": hud.value_hp,
        "value_magic.png": hud.value_magic,
        "value_exp.png": hud.value_exp,
        "bg_remainder.png": hud.bg_remainder,
        "bg_tips.png": hud.bg_tips,
        "combo.png": hud.combo,
        "head_kaelun.png": lambda: _head_kaelun(bust("kaelun")),
        "head_aegorward.png": lambda: hud.head_button(icons.guardian_face, (60, 96, 84)),
        "wp_reedfangjian.png": lambda: round_button(SKILL, _sword((170, 222, 176), (240, 255, 240), (120, 160, 80),
                                                                    (60, 96, 54), None), style.JADE),
        "wp_voltwingjian.png": lambda: round_button(SKILL, _sword((200, 230, 255), (255, 255, 255), style.GOLD,
                                                                    (40, 60, 110), (140, 210, 255, 200)), style.SKYBLUE),
        "wp_duskhiltjian.png": lambda: round_button(SKILL, _sword((70, 50, 86), (255, 210, 110), style.GOLD,
                                                                    (30, 22, 34), (200, 110, 255, 200)), (96, 56, 120)),
        "skill_aegorward.png": lambda: round_button(SKILL, icons.guardian_face, (60, 96, 84)),
        "skill_chudao.png": lambda: round_button(110, icons.slash),
        "skill_emberorbshu.png": lambda: round_button(SKILL, icons.fireball, (60, 44, 60)),
        "skill_solbrand.png": lambda: round_button(SKILL, icons.black_flame, (70, 40, 100)),
        "skill_mask.png": _skill_mask,
        "btn_menu.png": lambda: screens.round_icon_button(icons.menu_bars),
        "guideArraw.png": hud.guide_arraw,
        "value_enemy_hp_bg.png": hud.enemy_bar_bg,
        "value_enemy_hp.png": hud.enemy_bar,
        "boss_bar_bg.png": hud.boss_bar_bg,
        "boss_bar.png": hud.boss_bar,
        "stage_clear_bg.png": screens.stage_clear_plaque,
        "title_kaelun.png": screens.title_lettering,
        "item_rice.png": screens.item_rice,
        "item_bluestone.png": screens.item_bluestone,
        "gold.png": screens.gold,
        "zjm.png": backdrops.zjm,
        "title_menu.png": lambda: screens.title("MENU"),
        "title_setting.png": lambda: screens.title("SETTINGS"),
        "btn_back.png": lambda: screens.round_icon_button(icons.back_arrow),
        "btn_help.png": lambda: screens.round_icon_button(icons.question),
        "btn_setting.png": lambda: screens.round_icon_button(icons.gear),
        "btn_exit.png": lambda: screens.round_icon_button(icons.cross),
        "tab.png": lambda: screens.tab(False),
        "tab_active.png": lambda: screens.tab(True),
        "alert_board.png": screens.alert_board,
        "alert_button.png": screens.alert_button,
        "bg_newlevelselect.png": backdrops.bg_newlevelselect,
        "pass_position.png": lambda: screens.marker("open"),
        "now_position.png": lambda: screens.marker("now"),
        "nopass_position.png": lambda: screens.marker("locked"),
        "marker_badge.png": screens.marker_badge,
        "btn_player.png": lambda: screens.bottom_button(icons.person, "HERO"),
        "btn_skill.png": lambda: screens.bottom_button(icons.scroll_flame, "SKILLS"),
        "btn_wenpon.png": lambda: screens.bottom_button(screens.forge_icon, "FORGE"),
        "bg_property.png": screens.bg_property,
        "btn_updata.png": screens.btn_updata,
        "bg_equipped.png": screens.bg_equipped,
        "bg_light.png": screens.bg_light,
        "line.png": screens.line,
        "lever_bg.png": screens.lever_bg,
        "forge.png": lambda: screens.forge_button("x1"),
        "forge10.png": lambda: screens.forge_button("x10"),
        "offers.png": screens.offers,
        "updata_succeed.png": lambda: screens.result_badge(True),
        "updata_failed.png": lambda: screens.result_badge(False),
        "text_bg.png": screens.text_bg,
        "skill_off.png": lambda: screens.skill_tile(False),
        "skill_on.png": lambda: screens.skill_tile(True),
        "level_lock.png": screens.level_lock,
        "falwoodshangren_kuwu.png": screens.kunai,
        "nocta_weapon.png": screens.shuriken,
        "dialog_bg.png": screens.dialog_bg,
        "dialog_tip1.png": lambda: screens.dialog_tip(1),
        "dialog_tip2.png": lambda: screens.dialog_tip(2),
        **{f"dialog_role_{n}.png": (lambda n=n: bust(n)) for n in portraits.PORTRAITS},
        "helpbg.png": backdrops.helpbg,
    }


def generate(root: str) -> None:
    paint = painters()
    missing = sorted(set(FRAME_SHEETS) ^ set(paint))
    if missing:
        raise SystemExit(f"frames without a painter or a sheet: {missing}")
    pictures = {name: paint[name]() for name in sorted(FRAME_SHEETS)}
    for sheet, plist in SHEET_FILES.items():
        frames = {n: pictures[n] for n, sheets in FRAME_SHEETS.items() if sheet in sheets}
        write_sheet(frames, os.path.join(root, plist))
    for rel, draw in LOOSE.items():
        save_png(draw(), os.path.join(root, rel))


def main(argv: list[str]) -> int:
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets")
    generate(os.path.normpath(root))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
