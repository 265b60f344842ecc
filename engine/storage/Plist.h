#pragma once
// XML property lists (the Apple "plist" format) read into and written from a Value.
//
// Accepted: <plist> holding one value, or a bare value as the root element. Values are
// <dict> (alternating <key> and value, kept in file order), <array>, <string>,
// <integer>, <real>, <true/>, <false/>. Anything else - a broken or truncated document,
// text where a number belongs, a key without a value, a repeated key - is an error
// naming the file, the line and the problem; nothing here crashes on bad input.

#include <string>
#include <string_view>

#include "engine/storage/FileUtils.h"
#include "engine/storage/Result.h"
#include "engine/storage/Value.h"

namespace engine {

class Plist {
public:
    // `name` is what error messages call the document.
    static Result<Value> parse(std::string_view xml, std::string_view name = "(memory)");
    // Reads an asset (or absolute path) through the path resolver.
    static Result<Value> loadFile(std::string_view filename,
                                  const FileUtils& files = FileUtils::shared());
    // A document parse() reads back as an equal Value. Null values are left out.
    static std::string serialize(const Value& root);
};

}  // namespace engine
