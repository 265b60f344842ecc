#pragma once
// The game asks for fonts by name ("Marker Felt"); the files that stand in for them
// ship in assets/fonts/. Unknown names get the default font, so a label always shows.
// A name that is itself a font file (".ttf", ".otf") is taken as an asset name.

#include <string>
#include <string_view>

namespace engine {

// Asset name of the font file for a font name.
std::string fontFileForName(std::string_view fontName);
// The file every unknown name falls back to.
std::string_view defaultFontFile();
// Draws `fontName` with another file from now on (labels made afterwards use it), e.g.
// a face with the glyphs of the player's language; an empty file restores the default.
// Labels that exist take the new file with their next text.
void setFontFileForName(std::string_view fontName, std::string file);
// Counts the changes setFontFileForName made, so a label can tell that its file may have changed.
unsigned fontTableGeneration();

}  // namespace engine
