/*
 * Picks the game's language and applies it to the resources and the label font. fromSystem() reads
 * the environment, choose() weighs that against the command line and the stored setting, and
 * apply() makes the result current. Lookups compare normalised tags but answer with the code as
 * all() spells it.
 */
#include "app/Language.h"

#include <cctype>

#include "app/ResMgr.h"
#include "engine/render/FontNames.h"

namespace language {
namespace {

// The font the game's labels ask for; Latin languages keep its default face.
constexpr const char* kLabelFont = "Marker Felt";

// Makes "pt_BR" and "PT-br" both "pt-br". The cast is needed because tolower() is undefined for
// negative values.
std::string normalised(std::string_view tag) {
    std::string out;
    for (char c : tag) out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "zh_CN.UTF-8" gives "zh"; a tag without a separator is returned whole.
std::string_view primary(std::string_view tag) { return tag.substr(0, tag.find_first_of("-_.@")); }

std::string& currentSlot() {
    static std::string code = kEnglish;
    return code;
}

}  // namespace

const std::vector<Language>& all() {
    static const std::vector<Language> languages{
        {"en", nullptr},
        {"fr", nullptr},
        {"de", nullptr},
        {"es", nullptr},
        {"pt-BR", nullptr},
        {"ja", "fonts/NotoSansCJK-ja.otf"},
        {"zh-CN", "fonts/NotoSansCJK-zh-CN.otf"},
    };
    return languages;
}

// The pointer leads into the static table, so it stays valid.
const Language* find(std::string_view code) {
    const std::string wanted = normalised(code);
    for (const Language& l : all()) {
        if (normalised(l.code) == wanted) return &l;
    }
    return nullptr;
}

// The region is ignored: "pt_PT" gives pt-BR.
const Language* fromLocale(std::string_view tag) {
    const std::string lang = normalised(primary(tag));
    if (lang == "pt") return find("pt-BR");
    if (lang == "zh") return find("zh-CN");
    return find(lang);  // "C" and "POSIX" name none
}

std::string fromSystem(const Environment& env) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(name);
        if (!value || !*value) continue;
        std::string_view list = value;
        // Only LANGUAGE is read as a list: "it:fr" passes over "it" and gives "fr".
        if (std::string_view(name) != "LANGUAGE") list = list.substr(0, list.find(':'));
        while (!list.empty()) {
            const size_t colon = list.find(':');
            if (const Language* l = fromLocale(list.substr(0, colon))) return l->code;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
        // The first variable that is set decides, as it does for every other program.
        if (std::string_view(name) != "LANGUAGE") return kEnglish;
    }
    return kEnglish;
}

// An empty or unknown code falls through to the next. find() needs the full code, so "fr_FR" does
// not match here.
std::string choose(const std::string& commandLine, const std::string& stored, const std::string& system) {
    for (const std::string* code : {&commandLine, &stored, &system}) {
        if (const Language* l = find(*code)) return l->code;
    }
    return kEnglish;
}

void apply(const std::string& code) {
    const Language* l = find(code);
    if (!l) l = find(kEnglish);
    currentSlot() = l->code;
    ResMgr::setLanguage(l->code);
    // Set on every call, so going from Japanese to English also replaces the font file.
    engine::setFontFileForName(kLabelFont, l->fontFile ? l->fontFile : "");
}

const std::string& current() { return currentSlot(); }

}  // namespace language
