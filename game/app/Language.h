#pragma once
// The languages the game is written in, and which one a player reads.
//
// Each language has its own strings file beside the English one (ResMgr) and may need
// its own face for the TTF labels: Japanese and Chinese bring fonts holding exactly the
// characters their texts use, loaded only when the language is chosen.
//
// The choice, strongest first: --lang on the command line, the settings screen's
// entry (Config::getLanguage), the system's locale, English.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Language {
    const char* code;      // "en", "fr", "de", "es", "pt-BR", "ja", "zh-CN"
    const char* fontFile;  // what "Marker Felt" is drawn with; null: the game's default face
};

namespace language {

inline constexpr const char* kEnglish = "en";

const std::vector<Language>& all();
// The language of `code` (letter case and '_' for '-' aside); null when none is.
const Language* find(std::string_view code);
// The language a locale or browser tag names ("de_DE.UTF-8", "pt-BR", "zh-Hans-CN",
// "fr"), or null. Any Portuguese reads the Brazilian texts and any Chinese the
// Simplified ones, the nearest the game has.
const Language* fromLocale(std::string_view tag);

using Environment = std::function<const char*(const char*)>;
// The language of the user's locale: the first of LANGUAGE (a colon-separated list,
// each tried in turn), LC_ALL, LC_MESSAGES and LANG that is set; English when that one
// names no language of the game, or is "C" or "POSIX".
std::string fromSystem(const Environment& env);

// --lang, else the stored choice, else the system's; each only when it names a language.
std::string choose(const std::string& commandLine, const std::string& stored, const std::string& system);

// Makes `code` the language of every text and label made from now on.
void apply(const std::string& code);
// The language applied last (English before any).
const std::string& current();

}  // namespace language
