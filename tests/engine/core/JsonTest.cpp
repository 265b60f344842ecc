/*
 * Checks the JSON writer's exact output, first through a chained document and then through its
 * string escaping alone. NaN has no JSON form and comes out as null.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Json.h"

using engine::JsonWriter;

TEST(JsonWriterTest, NestsWithCommasAndEscapesStrings) {
    JsonWriter w;
    w.beginObject()
        .key("frames").value(600)
        .key("name").value("say \"hi\"\n\\")
        .key("list").beginArray().value(true).value(1.5).null().beginObject().endObject().endArray()
        .key("inf").value(std::nan(""))
        .endObject();
    EXPECT_EQ(w.str(), R"({"frames":600,"name":"say \"hi\"\n\\","list":[true,1.5,null,{}],"inf":null})");
}

TEST(JsonWriterTest, KeepsValidUtf8AndReplacesBrokenBytes) {
    struct Case { std::string in; std::string out; };
    // Each undecodable byte becomes its own U+FFFD, so C0 AF yields two. Literals are split after
    // a hex escape because a following "b" would be read as another hex digit.
    for (const Case& c : {Case{"é中😀", "\"é中😀\""}, Case{"a\xFF" "b", "\"a\xEF\xBF\xBD" "b\""},
                          Case{"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""}, Case{std::string("\x01", 1), "\"\\u0001\""}}) {
        std::string out;
        JsonWriter::appendEscaped(out, c.in);
        EXPECT_EQ(out, c.out);
    }
}
