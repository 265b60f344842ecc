#pragma once

#include <string>
#include <string_view>

namespace engine::jni {

// Java strings are UTF-16; the game speaks UTF-8. Characters outside the BMP
// (emoji) become surrogate pairs. Malformed input never fails: each bad
// sequence reads as U+FFFD, so a broken text still reaches the other side.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace engine::jni
