"""The game's texts in each language but English (which gen_strings.py holds itself).

Each module has UI (key -> text for the screens, boxes and buttons), GUIDE_INFO and
GUIDE_OUT_INFO (the tutorials' messages in step order) and STORY (the 105 story lines in
item order, speakers as in the English table). Names of the hero, the enemies, the swords
and the places stay as they are in English. Where a tutorial points at a button whose
picture carries an English word (SKILLS, FORGE, x1), it names the word the player sees.
"""
