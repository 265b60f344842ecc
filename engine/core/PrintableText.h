#pragma once
// Messages about data files quote what the files hold, and a broken or hostile file can
// hold anything: terminal escape codes, invalid UTF-8, a 100 KB line. Before a message
// reaches a terminal or a log it goes through printable().

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Longest message shown, in bytes; longer ones lose their middle.
inline constexpr size_t kMaxPrintableMessage = 400;

// `text` with control characters, C1 controls and bytes that are not UTF-8 written as
// \xNN (tab, newline and carriage return as \t, \n, \r), so one message stays one line and
// cannot steer the terminal; over `maxBytes` it keeps its start and end around " ... ".
std::string printable(std::string_view text, size_t maxBytes = kMaxPrintableMessage);

}  // namespace engine
