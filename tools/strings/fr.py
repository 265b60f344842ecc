"""French. Typography: the generator puts a no-break space before : ; ! ? % and inside « »."""

UI = {
    "open_text_1": "Les sceaux qui retiennent le seigneur démon se brisent.",
    "open_text_2": "Un seul ninja se dresse encore sur sa route : Kaelun.",
    "skip": "Passer",
    "button_startgame": "Jouer",
    "button_continuegame": "Continuer",
    "button_newgame": "Nouvelle partie",
    "info_exit": "Quitter le jeu ?",
    "alert_newgame": "Commencer une nouvelle partie ?\nLa progression des étapes est remise à zéro ;\nl'or et les améliorations sont conservés.",
    "kefu_info": "Assistance : kaelun-support@example.org",
    "button_music_on": "Musique : oui",
    "button_music_off": "Musique : non",
    "button_sound_on": "Sons : oui",
    "button_sound_off": "Sons : non",
    "button_language": "Langue : ",
    "language_name": "Français",
    "button_ok": "OK",
    "button_cancel": "Annuler",
    "alert_back": "Quitter ce combat ?\nLa progression de l'étape\nsera perdue.",
    "save_failed": "La progression n'a pas pu être enregistrée :",
    "pass_game_alert": "Dolmir est scellé et\nle pays est de nouveau libre.\nMerci d'avoir joué !",
    "button_returngame": "Reprendre",
    "button_goselect": "Étapes",
    "button_gomainmenu": "Menu",
    "status_eatrice": "Une boulette de riz : santé restaurée !",
    "status_eatbluestone": "Une pierre bleue restaure votre chakra !",
    "status_nomagic": "Pas assez de chakra !",
    "status_upgradelevel": "Niveau supérieur ! Vous gagnez en force.",
    "status_knockout": "K.-O. ! Kaelun se relève.",
    "boss_serkath": "Serkath, le général serpent",
    "boss_ruvel": "Ruvel le seigneur de guerre",
    "boss_dolmir": "Dolmir, le seigneur démon",
    "stage_clear": "Étape terminée !",
    "stage_clear_door": "La voie est libre : dirigez-vous vers la porte",
    "stage_clear_knockouts": "K.-O. : ",
    "select_tutorial": "Dojo",
    "role_level": "Niveau : ",
    "role_life": "Vie : ",
    "role_chakela": "Chakra : ",
    "role_attack": "Attaque : ",
    "role_crit": "Critique : ",
    "role_dodge": "Esquive : ",
    "null": "",
    "weapon1_name": "Reedfang",
    "weapon2_name": "Voltwing",
    "weapon3_name": "Duskhilt",
    "weapon_des_1": "Chance de réussite : ",
    "des_end": " %",
    "weapon_des_3": "Réussite assurée : ",
    "weapon_des_3_end": " sur 10",
    "skill_1": "Boule de feu",
    "skill_2": "Flamme noire",
    "skill_3": "Gardien",
    "skill1_1_start": "Boule de feu\nBrûle les ennemis alignés devant vous\net inflige ",
    "skill1_3_start": "Grande boule de feu\nUn immense brasier frappe devant vous\net inflige ",
    "skill2_1_start": "Flamme noire\nFrappe tous les ennemis présents\net inflige ",
    "skill2_3_start": "Flamme du dragon\nDes dragons noirs frappent tous les ennemis\net infligent ",
    "skill_end": " points de dégâts.",
    "skill3_1_start": "Forme du gardien I\nDevenez Aegor, un géant dont la vie\ns'épuise. Deux coups par attaque.",
    "skill3_2_start": "Forme du gardien II\nLa lame d'Aegor porte plus loin\net frappe quatre fois.",
    "skill3_3_start": "Forme du gardien III\nLa lame la plus longue, et aucun coup\nne peut blesser le géant.",
}

GUIDE_INFO = [
    "Touchez le bouton de l'épée lumineuse : il alterne entre vos trois épées.",
    "Ce stick fait marcher le héros. Touchez-le et regardez-le avancer.",
    "Touchez le bouton d'attaque pour frapper. Enchaînez vite un combo de quatre coups.",
    "La boule de feu brûle tous les ennemis alignés devant. Elle coûte 50 de chakra.",
    "La flamme noire frappe tous les ennemis présents pour 100 de chakra.",
    "Touchez le gardien pour devenir Aegor, un géant. Sa vie s'épuise avec le temps.",
    "En Aegor, le bouton d'attaque manie une lame immense. Abattez-les !",
    "Bravo ! Touchez le stick pour marcher à droite, jusqu'à la porte.",
]

GUIDE_OUT_INFO = [
    "Touchez le terrain d'entraînement pour apprendre à combattre.",
    "Bien joué ! Touchez SKILLS pour accroître vos pouvoirs.",
    "Touchez ici pour monter la boule de feu d'un niveau.",
    "Touchez maintenant FORGE pour renforcer vos épées.",
    "Touchez x1 pour améliorer votre épée avec de l'or.",
    "Vous êtes prêt. Touchez la première étape pour commencer !",
]

STORY = [
    # 1-1
    "De la fumée sur Mistvale... Je suis rentré trop tard.",
    "Des bandits dans les rues, des colporteurs qui lancent des kunai. Quelqu'un les a bien payés.",
    "Reste affûtée, ma lame. Celui qui les envoie en répondra devant Kaelun.",
    # 1-3
    "Les derniers ont fui dans les collines. Le village est sauf, pour l'instant.",
    "Leur chef a laissé tomber cette écaille. Noire et froide... celle d'un serpent.",
    "Serkath, le général serpent ? S'il est derrière tout ça, je pars vers l'est.",
    # 2-1
    "L'ancien champ de bataille. Ces morts ont été enterrés il y a cent ans.",
    "Et maintenant, ils marchent pour moi. Bienvenue, petit ninja. Je suis Serkath.",
    "Pourquoi attaquer Mistvale ? C'étaient des paysans, pas des soldats.",
    "Ton village reposait sur un sceau, et mon maître voulait le briser. Maintenant, meurs.",
    # 2-3
    "Hsss... tu te bats bien. Mais un sceau est brisé, et d'autres tomberont.",
    "Fuis, serpent. Partout où tu voudras briser un sceau, je serai là.",
    # 3-1
    "Alors c'est toi, le ninja qui traque Serkath. Je suis Nocta.",
    "Une kunoichi du clan de l'ombre. Tu sers le serpent, toi aussi ?",
    "Je sers celui qui détient le serment de mon clan. Fais demi-tour, Kaelun.",
    "Impossible. Écarte-toi, ou dégaine ta lame.",
    # 3-3
    "Nocta a disparu dans la fumée. Elle a retenu sa lame... pourquoi ?",
    # 4-1
    "Un temple sur la route de la montagne. Quelqu'un vit encore ici.",
    "Rien qu'un vieux moine. Je suis Telvo. Je t'attendais, jeune homme.",
    "Vous m'attendiez ? Alors vous savez pourquoi les sceaux se brisent.",
    "Serkath brise les sceaux de Dolmir, le seigneur démon. Quand le dernier cédera, il s'éveillera.",
    "Assez d'histoires, vieillard. J'ai ordre de vous faire taire tous les deux.",
    # 4-3
    "Ils sont vaincus. Telvo, vous êtes blessé ?",
    "Quelques bleus, rien de plus. Écoute : Dolmir ne doit jamais s'éveiller.",
    "Contre un démon, mes épées seules ne suffiront peut-être pas.",
    "Alors invoque Aegor, l'esprit gardien. Il répond aux braves.",
    "Aegor... je le sens. Merci, Telvo. Je pars pour les marais.",
    # 5-1
    "Encore toi ! Les morts du marais vont t'entraîner au fond.",
    "Le deuxième sceau repose sous ce marais, n'est-ce pas ?",
    "Malin, le garçon. Trop malin pour vivre.",
    "On verra. Aegor et moi avons appris deux ou trois choses.",
    # 5-3
    "Serkath s'est encore échappé, mais le sceau du marais tient toujours.",
    "Sa piste mène au nord, vers le fort de la rivière.",
    # 6-1
    "Le fort de la rivière grouille de ses créatures. Montre-toi, Serkath !",
    "Hsss ! Le sceau sous ce fort sera à moi cette nuit.",
    "Qui paie ta guerre ? Un serpent n'a jamais eu autant d'or.",
    "Le seigneur de guerre Ruvel. Il veut le pouvoir de Dolmir, et il l'aura.",
    "Ruvel... Alors après toi, j'irai rendre visite à un seigneur de guerre.",
    # 6-3
    "Le fort est à nous et son sceau tient. Serkath a fui vers son repaire du canyon.",
    "Cette fois, pas d'issue. J'en finirai avec lui là-bas.",
    # 7-1
    "Snake Canyon. L'air empeste le poison et les vieux os.",
    "Son repaire doit se trouver derrière ces gardes morts. Avançons.",
    # 7-3
    "Le canyon est enfin calme. Son repaire est juste devant.",
    # 8-1
    "Tu as rampé jusqu'à mon nid ? Quel courage. Quelle folie.",
    "C'est fini, Serkath. Plus de sceaux, plus de pillages.",
    "Alors affronte mes crocs ! Rien n'échappe à ma grande vague !",
    "J'ai esquivé pire qu'un crachat de serpent. Viens !",
    # 8-1 end
    "Hsss... Ruvel détient déjà... le dernier sceau. Tu arrives trop tard.",
    "Alors je le prendrai à Ruvel. Repose-toi, serpent.",
    # 9-1
    "Les terres de Ruvel. Ses soldats se battent pour la solde, pas pour lui.",
    "Toutes les routes mènent à son château. Je me taillerai un chemin.",
    # 9-3
    "Voilà donc le ninja qui a tué mon serpent. Je suis Ruvel.",
    "Rends le dernier sceau, seigneur de guerre. Dolmir te dévorera aussi.",
    "Dolmir fera de moi le roi de toutes les terres. Viens à mon château, si tu l'oses.",
    "J'y viendrai. Laisse la porte ouverte.",
    # 10-1
    "Kaelun. Ruvel m'a envoyée pour t'arrêter. Je suis désolée.",
    "Nocta, pourquoi le servir ? Tu te retiens chaque fois qu'on se bat.",
    "Il garde mon clan dans ses cachots. Si j'échoue, ils mourront.",
    "Alors bats-toi, et quand ce sera fini, laisse-moi les libérer.",
    # 10-3
    "Assez, Nocta. Ton clan est derrière cette porte, n'est-ce pas ?",
    "Oui... Tu as battu mes sœurs sans en tuer une seule. Pourquoi ?",
    "Parce qu'elles se battent pour des otages, pas pour Ruvel.",
    "Alors je te dois une faveur. Va ; je ferai sortir mon clan par l'arrière.",
    "Sois prudente. Ruvel le saura avant la nuit.",
    # 11-1
    "Tes otages sont libres, Ruvel. Ton armée est la suivante.",
    "Ha ! Les kunoichi n'étaient rien. Ma garde de fer ne plie jamais.",
    "Le fer se brise quand on le frappe au bon endroit.",
    "Alors frappe, ninja. Les murs de mon château t'attendent.",
    # 11-3
    "Les remparts extérieurs sont tombés. Ruvel attend dans le donjon.",
    # 12-1
    "Te voilà enfin. Le dernier sceau est dans ma main.",
    "Brise-le et Dolmir s'éveillera. Il ne partagera jamais son pouvoir.",
    "Il m'a juré une couronne. À genoux, ou tombe !",
    # 12-1 end
    "C'est fini, Ruvel. Donne-moi le sceau.",
    "Trop tard... Je l'ai brisé avant ton arrivée. Dolmir est libre.",
    "Pauvre fou. Que t'a-t-il promis ?",
    "Tout... et il ne m'a rien donné. Arrête-le, ninja...",
    "Ruvel n'est plus. Dolmir, j'arrive.",
    # 13-1
    "Kaelun ! J'ai senti le dernier sceau se briser. Dolmir est éveillé.",
    "Telvo ! Où va-t-il aller ?",
    "Dans sa citadelle, au-delà de la Dusk Gate. Son armée se lève tout autour.",
    "Alors je la traverserai. Priez pour moi, vieil ami.",
    # 13-3
    "La route de la Dusk Gate est ouverte. Il ne reste que ses derniers gardes.",
    # 14-1
    "Kaelun ! Mon clan est sauf. Nous venons payer notre dette.",
    "Nocta ! Mais ces kunoichi, là-devant, portent les couleurs de ton clan.",
    "Les ombres de Dolmir, qui volent notre apparence. Abats-les ; ce n'est pas nous.",
    "Alors bats-toi à mes côtés. La Dusk Gate est proche.",
    # 14-3
    "La Dusk Gate. Dolmir attend au-delà. Mon clan tiendra ce côté.",
    "Merci, Nocta. Si je ne reviens pas, dis à Telvo que j'ai essayé.",
    # 15-1
    "Enfin, le petit ninja qui a brisé tous mes serviteurs.",
    "Dolmir. Tes sceaux ont disparu, mais moi, je suis toujours là.",
    "Alors tu seras le premier à tomber dans mon nouvel âge.",
    # 15-1 end: after his last fall
    "Ton halo est brisé, Dolmir. Cette fois, tu restes à terre.",
    "Impossible... un mortel... Les sceaux... se referment...",
    "C'est fini. Telvo, Nocta... nous pouvons rentrer.",
    # after his second fall
    "À terre encore, et tu te relèves toujours. Qu'es-tu donc ?",
    "Tu as vu mon masque. Vois maintenant mon vrai visage !",
    "Son halo brûle de noir... C'est sa vraie forme !",
    "Aegor, Telvo, Nocta... prêtez-moi votre force une fois encore.",
    "Viens donc. Je broierai tes os pour en faire mon trône !",
    # after his first fall
    "Tu saignes, démon. C'est presque fini.",
    "Fini ? Mes serviteurs ne restent jamais morts. Relève-toi, Ruvel !",
    "Ruvel ?! Je t'ai vu tomber dans ton propre donjon...",
    "Ses yeux sont vides. Dolmir le manie comme une marionnette.",
    "Tue ton vieil ennemi deux fois, ninja. Si tu le peux.",
    "Pardonne-moi, Ruvel. Je vais couper tes fils.",
]

# The settings' options and controls pages.
UI.update({
    "button_options": "Options",
    "button_controls": "Commandes",
    "option_musicvolume": "Musique : ",
    "option_soundvolume": "Effets : ",
    "option_fullscreen_on": "Plein écran : oui",
    "option_fullscreen_off": "Plein écran : non",
    "option_rumble_on": "Vibrations : oui",
    "option_rumble_off": "Vibrations : non",
    "option_reduceflashing_on": "Flashs : réduits",
    "option_reduceflashing_off": "Flashs : normaux",
    "option_screenshake_on": "Secousses : oui",
    "option_screenshake_off": "Secousses : non",
    "controls_keyboard": "Clavier",
    "controls_controller": "Manette",
    "controls_presskey": "Une touche…",
    "controls_pressbutton": "Un bouton…",
    "button_resetcontrols": "Par défaut",
    "action_walkup": "Monter",
    "action_walkdown": "Descendre",
    "action_walkleft": "Aller à gauche",
    "action_walkright": "Aller à droite",
    "action_attack": "Attaque",
    "action_fireball": "Boule de feu",
    "action_blackflame": "Flamme noire",
    "action_guardian": "Gardien",
    "action_switchsword": "Changer d'épée",
    "action_pause": "Pause",
})

# The custom levels: the stage select's button, the list, a level the game refuses.
UI.update({
    "custom_levels_button": "Niveaux perso",
    "custom_levels_title": "Niveaux perso",
    "custom_levels_none": "Aucun niveau perso pour l'instant.",
    "custom_levels_hint": "Pour ajouter un niveau, copiez son dossier dans",
    "custom_levels_more": "Suite",
    "custom_level_refused": "Ce niveau ne peut pas être joué :",
})
