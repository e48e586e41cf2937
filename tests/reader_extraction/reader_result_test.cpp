/*
 * Pins down the JSON form of ReaderResult in both directions. Writing is compared with an exact
 * string and reading with a round trip, after which come bodies with absent keys, an outdated
 * version, wrong types or no JSON object at all. Two exception types keep apart a body that cannot
 * be used as this format and one whose fields have the wrong type.
 */
#include "reader_extraction/reader_result.h"
#include "reader_test_support.h"

#include <gtest/gtest.h>

namespace halcyra::testing {
namespace {

// Sets up the values that are easily lost on the way through JSON: text outside ASCII, line
// breaks, and optional fields that are empty in one place and absent in another.
ReaderResult sample() {
    ReaderResult result;
    result.text = QStringLiteral("Erster Absatz\n\n“Zitat” 引用");
    result.images = {QStringLiteral("https://cdn.example/a.jpg"),
                     QStringLiteral("https://cdn.example/b.jpg")};
    result.hero_image_url = QStringLiteral("https://cdn.example/hero.jpg");
    // The first image has an empty caption and the second has none. These are different values and
    // have to come back as different values.
    result.blocks = {
        ReaderBlock::textBlock(ReaderBlock::paragraph, QStringLiteral("Erster Absatz")),
        ReaderBlock::imageBlock(QStringLiteral("https://cdn.example/a.jpg"), QString("")),
        ReaderBlock::imageBlock(QStringLiteral("https://cdn.example/b.jpg"), std::nullopt),
        ReaderBlock::textBlock(ReaderBlock::quote, QStringLiteral("“Zitat” 引用")),
    };
    result.subtitle = std::nullopt;
    result.author = QString("");
    return result;
}

TEST(ReaderResult, WritesEveryKeyInOrderWithNulls) {
    ReaderResult result;
    result.text = QStringLiteral("Body");
    result.blocks = {
        ReaderBlock::textBlock(ReaderBlock::heading, QStringLiteral("Body")),
        ReaderBlock::imageBlock(QStringLiteral("https://x.example/i.png"), QStringLiteral("Cap \"q\""))};
    // The whole string is compared, so a change in key order, a key left out because its value is
    // null, or a missing escape for the quotes in the caption makes this fail.
    EXPECT_EQ(result.toJsonText().toStdString(),
              R"({"version":2,"text":"Body","images":[],"hero_image_url":null,"blocks":[)"
              R"({"type":"heading","text":"Body","image_url":null,"caption":null},)"
              R"({"type":"image","text":"","image_url":"https://x.example/i.png","caption":"Cap \"q\""}],)"
              R"("subtitle":null,"author":null})");
}

TEST(ReaderResult, ReadsBackWhatItWrites) {
    const ReaderResult original = sample();
    const ReaderResult copy = ReaderResult::fromJsonText(original.toJsonText().toStdString());
    EXPECT_EQ(copy, original);
    // Spelled out besides the comparison above, so that the difference between an empty string and
    // no value is tested even if operator== were to treat them alike.
    EXPECT_EQ(copy.blocks[1].caption, QString(""));
    EXPECT_EQ(copy.blocks[2].caption, std::nullopt);
    EXPECT_EQ(copy.author, QString(""));
}

TEST(ReaderResult, MissingOptionalFieldsReadAsNothing) {
    // The optional keys are absent here rather than null, and both forms read as no value. Only
    // the optional fields are left out; version, text, images and blocks, and a block's type and
    // text, are required.
    const ReaderResult result = ReaderResult::fromJsonText(
        R"({"version":2,"text":"t","images":[],"blocks":[{"type":"paragraph","text":"t"}]})");
    EXPECT_EQ(result.hero_image_url, std::nullopt);
    EXPECT_EQ(result.subtitle, std::nullopt);
    EXPECT_EQ(result.author, std::nullopt);
    EXPECT_EQ(result.blocks.at(0).image_url, std::nullopt);
}

// Pairs a body that must be refused with the kind of refusal. The name appears in the failure
// message, as the JSON alone does not tell which rule was meant.
struct BadBody {
    const char* name;
    const char* json;
    bool stale; // a format error "stale reader cache" rather than a type error
};

// The version has to be the integer 2: the text "2" and the real number 2.0 count as stale, just
// like version 1 or no version. With a current version, a missing required field and a field of
// the wrong type are reported alike, down to single images and fields inside a block.
const BadBody badBodies[] = {
    {"version 1", R"({"version":1,"text":"t","images":[],"blocks":[]})", true},
    {"version as text", R"({"version":"2","text":"t","images":[],"blocks":[]})", true},
    {"version as a real number", R"({"version":2.0,"text":"t","images":[],"blocks":[]})", true},
    {"no version", R"({"text":"t","images":[],"blocks":[]})", true},
    {"text missing", R"({"version":2,"images":[],"blocks":[]})", false},
    {"text a number", R"({"version":2,"text":1,"images":[],"blocks":[]})", false},
    {"images not an array", R"({"version":2,"text":"t","images":"a","blocks":[]})", false},
    {"an image not a string", R"({"version":2,"text":"t","images":["a",3],"blocks":[]})", false},
    {"blocks missing", R"({"version":2,"text":"t","images":[]})", false},
    {"a block not an object", R"({"version":2,"text":"t","images":[],"blocks":["p"]})", false},
    {"hero image a number", R"({"version":2,"text":"t","images":[],"blocks":[],"hero_image_url":1})", false},
    {"subtitle a boolean", R"({"version":2,"text":"t","images":[],"blocks":[],"subtitle":true})", false},
    {"author an array", R"({"version":2,"text":"t","images":[],"blocks":[],"author":[]})", false},
    {"block type missing", R"({"version":2,"text":"t","images":[],"blocks":[{"text":"t"}]})", false},
    {"block text null", R"({"version":2,"text":"t","images":[],"blocks":[{"type":"p","text":null}]})", false},
    {"block image_url a number",
     R"({"version":2,"text":"t","images":[],"blocks":[{"type":"image","text":"","image_url":5}]})", false},
    {"block caption an object",
     R"({"version":2,"text":"t","images":[],"blocks":[{"type":"image","text":"","caption":{}}]})", false},
};

TEST(ReaderResult, RefusesStaleAndMistypedBodies) {
    for (const BadBody& row : badBodies) {
        if (row.stale) {
            // Written out instead of using EXPECT_THROW because the message is checked as well as
            // the type.
            try {
                ReaderResult::fromJsonText(row.json);
                // Reached only if parsing did not throw. An exception of another type passes the
                // catch below, and GoogleTest reports it as a failure of the whole test.
                ADD_FAILURE() << row.name << ": accepted";
            } catch (const ReaderFormatError& error) {
                EXPECT_STREQ(error.what(), "stale reader cache") << row.name;
            }
        } else {
            EXPECT_THROW(ReaderResult::fromJsonText(row.json), ReaderTypeError) << row.name;
        }
    }
}

TEST(ReaderResult, TextThatIsNotAnObjectIsAFormatError) {
    // Covers text that does not parse, including an empty and a truncated body, as well as valid
    // JSON whose top level is an array or a string.
    for (const char* json : {"", "not json", "[1,2]", "\"text\"", "{\"version\":2,"})
        EXPECT_THROW(ReaderResult::fromJsonText(json), ReaderFormatError) << json;
}

} // namespace
} // namespace halcyra::testing
