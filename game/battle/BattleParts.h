#pragma once
// Whether the parts of the battle that other folders build (HUD, story dialogues,
// tutorial, message box, the screens the battle leads to) are in the tree. The battle
// itself now uses them all directly; code that was written before them may still ask.

// Engine modules still being written.
#if __has_include("engine/render/LabelBMFont.h")
#define KAELUN_HAVE_LABELS 1
#endif
#if __has_include("engine/audio/AudioEngine.h")
#define KAELUN_HAVE_AUDIO 1
#endif

#if __has_include("hud/HudLayer.cpp")
#define KAELUN_HAVE_HUD 1
#endif
#if __has_include("story/StoryLayer.cpp")
#define KAELUN_HAVE_STORY_LAYER 1
#endif
#if __has_include("story/GuideLayer.cpp")
#define KAELUN_HAVE_GUIDE_LAYER 1
#endif
#if __has_include("ui/KVMsgBox.cpp")
#define KAELUN_HAVE_MSGBOX 1
#endif
#if __has_include("ui/KVArmature.cpp")
#define KAELUN_HAVE_KVARMATURE 1
#endif
#if __has_include("screens/SelectScene.cpp")
#define KAELUN_HAVE_SELECT_SCENE 1
#endif
#if __has_include("screens/MainMenuScene.cpp")
#define KAELUN_HAVE_MAIN_MENU 1
#endif
