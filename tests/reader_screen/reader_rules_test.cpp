/*
 * Checks the rules behind the reader page as plain functions, with no window, server or cache:
 * header texts and fonts, the lead picture, the rows of the article text and the signals sent
 * while reading and on closing. Most tests are tables of inputs and expected results, with rows
 * placed on both sides of a limit. For the article text, small helpers build blocks into a result,
 * layoutReaderBlocks turns that into rows, and describe writes each row as a line that can be
 * compared. ReadingProgress is the one part that keeps state between calls, so the order of its
 * calls matters.
 */
#include "reader_screen/lead_image.h"
#include "reader_screen/reader_block_layout.h"
#include "reader_screen/reader_header.h"
#include "reader_screen/reader_style.h"
#include "reader_screen/reading_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halcyra {
namespace {

using Kind = ReaderBlockRow::Kind;

// Both texts are trimmed and lower-cased, the summary is cut to 72 characters, and it counts as a
// repeat when the text starts with what is left. In the last row the text has 68 characters and
// the summary 74; cut to 72 it is still longer than the text, so the text cannot start with it and
// the summary is shown.
TEST(ReaderHeader, SummaryIsShownOnlyWhenTheTextDoesNotOpenWithIt) {
    const QString text =
        QStringLiteral("The council approved the budget on Monday. It now goes to the mayor.");
    // With exactly 72 equal characters in front, whatever follows lies beyond the part compared.
    // Putting "y" first instead moves the difference to the first character.
    const QString long72 = QString(72, QLatin1Char('x'));
    struct Row {
        const char* name;
        QString summary;
        QString text;
        bool distinct;
    };
    const std::vector<Row> rows = {
        {"empty summary", "", text, false},
        {"blank summary", "  \n ", text, false},
        {"first sentence of the text", "The council approved the budget on Monday.", text, false},
        {"compared trimmed and lower-cased", "  THE COUNCIL approved  ", "\n " + text, false},
        {"a different summary", "Budget passes after long debate", text, true},
        {"only the first 72 characters count", long72 + "different ending", long72 + "and more text", false},
        {"a difference within the first 72 counts", "y" + long72, long72 + "y", true},
        {"summary longer than the text", text + " More.", text, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hasDistinctSummary(row.summary, row.text), row.distinct) << row.name;
}

TEST(ReaderHeader, TitleSizeAndSerifFollowTheTemplateTheWidthAndTheLanguage) {
    using T = EditorialTemplate;
    struct SizeRow {
        T layout;
        bool wide;
        bool focus;
        int size;
    };
    // Width comes first: hero and longform fall back to 30 in a narrow reader, even hero with
    // focus on. In a wide one, compact stays at 30 with focus too, hero and magazine reach 34
    // without focus, and photo and longform reach 40 with it.
    const std::vector<SizeRow> sizes = {
        {T::compact, true, true, 30},  {T::classic, true, false, 30},   {T::hero, false, true, 30},
        {T::hero, true, false, 34},    {T::magazine, true, false, 34},  {T::photo, true, true, 40},
        {T::longform, true, true, 40}, {T::longform, false, false, 30},
    };
    for (const SizeRow& row : sizes)
        EXPECT_EQ(readerTitleSize(row.layout, row.wide, row.focus), row.size)
            << int(row.layout) << " wide " << row.wide << " focus " << row.focus;

    struct SerifRow {
        const char* language;
        T layout;
        bool title;
        bool text;
    };
    // Two conditions must hold: a language that takes serif letters and a template that asks for
    // them. Hero and photo ask for the title only, magazine and longform for the text as well.
    // Both "en_GB" and "de-AT" are recognised by their first part, and an empty language gets no
    // serif.
    const std::vector<SerifRow> serif = {
        {"en", T::hero, true, false},       {"fr", T::photo, true, false},
        {"de", T::magazine, true, true},    {"en", T::longform, true, true},
        {"en", T::classic, false, false},   {"en", T::compact, false, false},
        {"ja", T::longform, false, false},  {"zh-Hans", T::magazine, false, false},
        {"th", T::hero, false, false},      {"ko", T::longform, false, false},
        {"en_GB", T::longform, true, true}, {"de-AT", T::hero, true, false},
        {"", T::longform, false, false},
    };
    for (const SerifRow& row : serif) {
        EXPECT_EQ(serifTitle(QString::fromLatin1(row.language), row.layout), row.title)
            << row.language << " " << int(row.layout);
        EXPECT_EQ(serifText(QString::fromLatin1(row.language), row.layout), row.text)
            << row.language << " " << int(row.layout);
    }
}

TEST(ReaderHeader, TextTakesTheFamiliesOfItsOwnLanguageBeforeTheUis) {
    // The serif family is asked for and not written out, so the table holds whichever family the
    // function returns.
    const QString serif = readerSerifFamily();
    struct Row {
        const char* ui;
        const char* text;
        bool serif;
        QStringList families;
    };
    // Order decides, because a character is drawn with the first family that has it. Chinese and
    // Japanese share many code points but draw them differently, so the text's own family has to
    // come before the UI's. A family wanted by both languages is listed once, and the serif
    // family, when asked for, goes in front of them all.
    const std::vector<Row> rows = {
        // Latin text in a Chinese UI keeps Latin quotes; Chinese text in an English UI its own forms.
        {"zh-Hans", "en", false, {"Noto Sans", "Noto Sans CJK SC"}},
        {"en", "zh-Hant", false, {"Noto Sans CJK TC", "Noto Sans"}},
        {"ja", "ja", false, {"Noto Sans CJK JP", "Noto Sans"}},
        {"th", "en", false, {"Noto Sans", "Noto Sans Thai"}},
        {"en", "th", true, {serif, "Noto Sans", "Noto Sans Thai"}},
        {"fr", "", true, {serif, "Noto Sans"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(readerFontFamilies(QString::fromLatin1(row.ui), QString::fromLatin1(row.text), row.serif),
                  row.families)
            << row.ui << " " << row.text;
}

TEST(ReaderHeader, OriginalLinkNamesThePublisherWhenThereIsOne) {
    EXPECT_EQ(originalLinkLabel(u"Original story"_qs, u"Daily Lantern"_qs),
              u"Original story \u00B7 Daily Lantern"_qs);
    // Without a publisher the separator goes too, so no loose dot is left at the end.
    EXPECT_EQ(originalLinkLabel(u"Original story"_qs, QString()), u"Original story"_qs);
    // The same rule reached through ReaderStyle, with text outside Latin script.
    EXPECT_EQ(ReaderStyle::originalLinkLabel(u"原文"_qs, u"每日灯笼"_qs), u"原文 \u00B7 每日灯笼"_qs);
}

// A picture that fails takes its caption with it; an image is drawn only when there is one, it has
// not failed and it has room.
TEST(ReaderImages, AFailedImageHidesItselfAndItsCaption) {
    // A failure overrides everything else. Otherwise the image needs an address and a height,
    // while the caption needs only some text: it shows at height 0 and even without an address.
    const struct {
        const char* url;
        double height;
        const char* caption;
        bool failed;
        bool imageShown, captionShown;
    } cases[] = {
        {"https://img.example/a.png", 300, "The quay at dusk", false, true, true},
        {"https://img.example/a.png", 300, "The quay at dusk", true, false, false},
        {"https://img.example/a.png", 300, "", false, true, false},
        {"https://img.example/a.png", 0, "The quay at dusk", false, false, true}, // size not known yet
        {"", 300, "The quay at dusk", false, false, true},
        {"", 0, "", true, false, false},
    };
    for (const auto& c : cases) {
        const QString url = QString::fromUtf8(c.url), caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(ReaderStyle::imageShown(url, c.failed, c.height), c.imageShown)
            << c.url << " " << c.height << " failed " << c.failed;
        EXPECT_EQ(ReaderStyle::captionShown(caption, c.failed), c.captionShown)
            << c.caption << " failed " << c.failed;
    }
}

TEST(LeadImage, ShownOnlyWhenLargeEnoughForTheReadersWidth) {
    const QString url = QStringLiteral("https://img.example/lead.jpg");
    struct Row {
        const char* name;
        QString url;
        // An empty optional means the size has not been measured, which hides the picture whatever
        // its address.
        std::optional<QSize> size;
        bool wide;
        bool shown;
    };
    // Both sides have to reach the limit, and the limit itself is enough: 900 x 500 passes in a
    // wide reader, but 899 x 500 and 900 x 499 each fail on one side.
    const std::vector<Row> rows = {
        {"1000 x 600 in a wide reader", url, QSize(1000, 600), true, true},
        {"1000 x 600 in a narrow reader", url, QSize(1000, 600), false, true},
        {"700 x 400 in a wide reader", url, QSize(700, 400), true, false},
        {"700 x 400 in a narrow reader", url, QSize(700, 400), false, true},
        {"exactly 900 x 500 wide", url, QSize(900, 500), true, true},
        {"899 wide", url, QSize(899, 500), true, false},
        {"499 high", url, QSize(900, 499), true, false},
        {"exactly 600 x 350 narrow", url, QSize(600, 350), false, true},
        {"349 high narrow", url, QSize(600, 349), false, false},
        {"size not known", url, std::nullopt, true, false},
        {"no image", "", QSize(1000, 600), true, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(leadImageShown(row.url, row.size, row.wide), row.shown) << row.name;

    EXPECT_TRUE(isMeasurableImageUrl(url));
    EXPECT_FALSE(isMeasurableImageUrl(QStringLiteral("http://img.example/lead.jpg")));
    // An address without a scheme is refused as well; it is not taken to be https.
    EXPECT_FALSE(isMeasurableImageUrl(QStringLiteral("//img.example/lead.jpg")));

    // The result's lead image wins over the article's.
    const NewsArticle article(NewsArticle::Fields{.image_url = QStringLiteral("https://a/1.jpg")});
    ReaderResult result;
    // The result has no picture of its own yet, so the article's is used.
    EXPECT_EQ(leadImageUrl(result, article), u"https://a/1.jpg");
    result.hero_image_url = QStringLiteral("https://r/2.jpg");
    EXPECT_EQ(leadImageUrl(result, article), u"https://r/2.jpg");
    // With neither present the answer is an empty string, which leadImageShown treats as no image.
    EXPECT_EQ(leadImageUrl(ReaderResult{}, NewsArticle{}), u"");
}

// The box takes the available width up to 960 and the picture's aspect held between 0.8 and 2.2,
// then shrinks if it is over 540 high. The picture is fitted inside with its true aspect. For 3000
// x 500 the aspect is 6, so the box is 960 by 960 / 2.2 = 436.4 and the picture 960 x 160. For 400
// x 1200 in 800 the box would be 1000 high, so it becomes 432 x 540 with the picture 180 x 540.
TEST(LeadImage, BoxKeepsTheAspectBetween08And22WithinTheLimits) {
    struct Row {
        const char* name;
        QSize natural;
        double available;
        QSizeF box;
        QSizeF image;
    };
    // A default QSizeF is -1 by -1, so the last row expects an invalid size and not one of 0 by 0.
    const std::vector<Row> rows = {
        {"16:9 in a wide reader: 960 wide, 540 high", {1920, 1080}, 1200, {960, 540}, {960, 540}},
        {"5:3 capped at 540 high", {1000, 600}, 1200, {900, 540}, {900, 540}},
        {"5:3 in 600", {1000, 600}, 600, {600, 360}, {600, 360}},
        {"a panorama is shown at 2.2, fitted inside", {3000, 500}, 1100, {960, 960 / 2.2}, {960, 160}},
        {"a tall image is shown at 0.8, fitted inside", {400, 1200}, 800, {432, 540}, {180, 540}},
        {"nothing without a size", {0, 0}, 800, {}, {}},
    };
    for (const Row& row : rows) {
        const LeadImageBox box = leadImageBox(row.natural, row.available);
        // 960 / 2.2 has no exact decimal value, hence a tolerance in place of equality.
        EXPECT_NEAR(box.box.width(), row.box.width(), 0.01) << row.name;
        EXPECT_NEAR(box.box.height(), row.box.height(), 0.01) << row.name;
        EXPECT_NEAR(box.image.width(), row.image.width(), 0.01) << row.name;
        EXPECT_NEAR(box.image.height(), row.image.height(), 0.01) << row.name;
    }
}

// --- the article text ---

ReaderBlock text(const char* type, const char* content) {
    return ReaderBlock::textBlock(type, QString::fromUtf8(content));
}

// The caption may be absent, null or filled; keeping the first two apart lets the tests check that
// both draw as an empty caption.
ReaderBlock image(const char* url, std::optional<QString> caption = {}) {
    return ReaderBlock::imageBlock(QString::fromLatin1(url), std::move(caption));
}

// Builds the plain text along with the blocks, joining the text blocks with blank lines and
// leaving images out, so that both forms tell the same story. An empty paragraph still adds an
// empty piece.
ReaderResult resultOf(std::vector<ReaderBlock> blocks) {
    ReaderResult result;
    QStringList texts;
    for (const ReaderBlock& block : blocks) {
        if (!block.isImage())
            texts.append(block.text);
    }
    result.text = texts.join(QStringLiteral("\n\n"));
    // The blocks are moved only after the loop has read them.
    result.blocks = std::move(blocks);
    return result;
}

// One line per row: "text 18 Some words", "text 23m Heading" (m: medium), "quote" boxes marked
// with ">", "image <url> [caption]", "none"; the gap after each row follows "/".
std::vector<std::string> describe(const std::vector<ReaderBlockRow>& rows) {
    // Rows become strings so that a failing comparison prints the whole layout in readable form.
    // Fields that matter to one kind alone are left out for the others.
    std::vector<std::string> lines;
    for (const ReaderBlockRow& row : rows) {
        std::string line;
        switch (row.kind) {
        case Kind::text:
            line = std::string(row.quoteBox ? "> " : "") + "text " + std::to_string(row.fontSize) +
                   (row.medium ? "m " : " ") + row.text.toStdString();
            break;
        case Kind::image:
            line = "image " + row.imageUrl.toStdString() + " [" + row.caption.toStdString() + "]";
            break;
        case Kind::none:
            line = "none";
            break;
        }
        lines.push_back(line + " /" + std::to_string(row.gapAfter));
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(ReaderBlocks, EachBlockIsPresentedByItsType) {
    // Each type has its own look: a heading is 23 and medium, a list item gets a bullet, a quote
    // gets a box and a table is plain text. The empty paragraph still makes a row, drawn as
    // nothing but with its gap, so there are as many rows as blocks. The last two images differ in
    // whether a caption was given at all, and look the same.
    const ReaderResult result = resultOf(
        {text("heading", "Heading"), text("paragraph", "Body."), text("list", "Item"), text("quote", "Said."),
         text("table", "a b"), text("paragraph", ""), image("https://i/1.png", QStringLiteral("Cap")),
         image("https://i/2.png", QString()), image("https://i/3.png")});
    EXPECT_EQ(describe(layoutReaderBlocks(result, EditorialTemplate::classic, {}, {})),
              (Lines{"text 23m Heading /20", "text 18 Body. /20", "text 18 • Item /20", "> text 18 Said. /20",
                     "text 18 a b /20", "none /20", "image https://i/1.png [Cap] /20",
                     "image https://i/2.png [] /20", "image https://i/3.png [] /20"}));

    // The magazine template opens with a medium first block and a wider gap after it.
    EXPECT_EQ(describe(layoutReaderBlocks(resultOf({text("paragraph", "Lead."), text("paragraph", "Next.")}),
                                          EditorialTemplate::magazine, {}, {})),
              (Lines{"text 18m Lead. /32", "text 18 Next. /20"}));
    // When the first block is an image, there is no text to make medium, yet the wider gap of 32
    // still follows it.
    EXPECT_EQ(describe(layoutReaderBlocks(resultOf({image("https://i/1.png"), text("paragraph", "Next.")}),
                                          EditorialTemplate::magazine, {}, {})),
              (Lines{"image https://i/1.png [] /32", "text 18 Next. /20"}));

    // An image block without an address is text; without text it draws nothing.
    ReaderBlock bare = image("x");
    // Clearing the address leaves a block that was made as an image but has neither picture nor
    // text.
    bare.image_url.reset();
    EXPECT_EQ(describe(layoutReaderBlocks(resultOf({bare}), EditorialTemplate::classic, {}, {})),
              (Lines{"none /20"}));
}

TEST(ReaderBlocks, WithoutBlocksTheTextIsSplitAtBlankLines) {
    ReaderResult result;
    // The blocks are empty here, so the text itself is cut up. A single line break stays inside
    // its paragraph, and a line holding only a space and a tab counts as blank; several blank
    // lines in a row make no empty paragraphs.
    result.text = QStringLiteral("One.\n\nTwo\nstill two.\n \t\n\nThree.");
    EXPECT_EQ(describe(layoutReaderBlocks(result, EditorialTemplate::classic, {}, {})),
              (Lines{"text 18 One. /20", "text 18 Two\nstill two. /20", "text 18 Three. /20"}));
}

// The match is by address and removes the first copy only: "A" goes, "B" stays, and the image with
// another address is not touched. Four blocks thus give three rows.
TEST(ReaderBlocks, TheShownLeadImageIsLeftOutOfTheTextOnce) {
    const QString lead = QStringLiteral("https://i/lead.jpg");
    const ReaderResult result =
        resultOf({image("https://i/other.jpg"), image("https://i/lead.jpg", QStringLiteral("A")),
                  text("paragraph", "Text."), image("https://i/lead.jpg", QStringLiteral("B"))});
    EXPECT_EQ(
        describe(layoutReaderBlocks(result, EditorialTemplate::hero, lead, {})),
        (Lines{"image https://i/other.jpg [] /20", "text 18 Text. /20", "image https://i/lead.jpg [B] /20"}));
    // Not shown above the text: every image stays.
    EXPECT_EQ(layoutReaderBlocks(result, EditorialTemplate::hero, {}, {}).size(), 4u);
}

TEST(ReaderBlocks, TranslationFollowsTheTextBlocksWhenItHasAsManyParagraphs) {
    // Five blocks hold text, but the empty paragraph does not count, which leaves four to be
    // matched: the heading, "One.", the list item and the quote.
    const ReaderResult result = resultOf(
        {text("heading", "Title"), image("https://i/1.png", QStringLiteral("Cap")), text("paragraph", "One."),
         text("paragraph", ""), text("list", "Item"), text("quote", "Said.")});

    // Four text blocks, four non-blank pieces (blank pieces do not count).
    EXPECT_EQ(describe(layoutReaderBlocks(result, EditorialTemplate::classic, {},
                                          QStringLiteral("Titel\n\nEins.\n\n  \n\nPunkt\n\nGesagt.\n\n"))),
              (Lines{"text 23m Titel /20", "image https://i/1.png [Cap] /20", "text 18 Eins. /20", "none /20",
                     "text 18 Punkt /20", "> text 18 Gesagt. /20"}));

    // Fewer pieces: the whole translation in the first text block; the other text blocks are left
    // out while images and their gaps stay.
    const QString whole = QStringLiteral("Titel\n\nAlles andere.");
    EXPECT_EQ(describe(layoutReaderBlocks(result, EditorialTemplate::classic, {}, whole)),
              (Lines{"text 23m Titel\n\nAlles andere. /20", "image https://i/1.png [Cap] /20", "none /20",
                     "none /20", "none /20", "none /20"}));

    // More pieces than blocks is misaligned too.
    EXPECT_EQ(describe(layoutReaderBlocks(resultOf({text("paragraph", "A."), text("paragraph", "B.")}),
                                          EditorialTemplate::classic, {}, QStringLiteral("a\n\nb\n\nc"))),
              (Lines{"text 18 a\n\nb\n\nc /20", "none /20"}));
}

// --- progress and closing signals ---

TEST(ReadingProgress, WritesAtMostEvery1500MsAndCompletesOnce) {
    ReadingProgress progress;
    // With a range of 0 or less there is nothing to divide by, so no write comes back.
    EXPECT_FALSE(progress.scrolled(10, 0, 0)) << "a list that does not scroll";
    EXPECT_FALSE(progress.scrolled(10, -5, 0));

    // The first real scroll is written at once: 250 / 1000 = 0.25.
    auto write = progress.scrolled(250, 1000, 10'000);
    ASSERT_TRUE(write);
    EXPECT_DOUBLE_EQ(write->progress, 0.25);
    EXPECT_FALSE(write->complete);
    // Only 1499 ms have passed since the write at 10'000.
    EXPECT_FALSE(progress.scrolled(900, 1000, 11'499)) << "within the throttle";

    // Exactly 1500 ms is enough. At 950 / 1000 = 0.95 the story counts as read to the end.
    write = progress.scrolled(950, 1000, 11'500);
    ASSERT_TRUE(write);
    EXPECT_TRUE(write->complete);

    // Back and forth past the mark: "complete" only once, and the maximum is kept.
    qint64 now = 11'500;
    // Offsets of 1200 and -40 lie outside the range, as a list dragged past its ends can report;
    // they would give 1.2 and -0.04, so the progress has to be held between 0 and 1.
    for (double offset : {500.0, 920.0, 300.0, 1000.0, 1200.0, -40.0}) {
        now += 1500;
        // Each step adds a full 1500 ms, so the throttle never hides a write that should be
        // checked.
        write = progress.scrolled(offset, 1000, now);
        ASSERT_TRUE(write);
        EXPECT_FALSE(write->complete) << offset;
        EXPECT_GE(write->progress, 0.0);
        EXPECT_LE(write->progress, 1.0);
    }
    // The last offset was below zero, yet the maximum keeps the furthest point reached.
    EXPECT_DOUBLE_EQ(progress.maximum(), 1.0);
    EXPECT_TRUE(progress.completionRecorded());
}

TEST(ReadingProgress, ClosingSendsSkipOrDwell) {
    struct Row {
        const char* name;
        qint64 openMs;
        double maximum;
        std::optional<ClosingSignal> signal;
    };
    const ClosingSignal skip{QStringLiteral("skip"), 1};
    const std::vector<Row> rows = {
        {"3 s without scrolling", 3000, 0, skip},
        {"3.999 s, progress just below 0.15", 3999, 0.1499, skip},
        {"3 s with progress 0.2", 3000, 0.2, std::nullopt},
        {"3 s with progress 0.15", 3000, 0.15, std::nullopt},
        {"4 s", 4000, 0, ClosingSignal{QStringLiteral("dwell"), 4}},
        {"10.9 s counts 10", 10'900, 1, ClosingSignal{QStringLiteral("dwell"), 10}},
        {"a clock that went back", -500, 0, skip},
    };
    // Comparing optionals checks both whether a signal is sent and what it holds, so the rows
    // without a signal need no separate test.
    for (const Row& row : rows)
        EXPECT_EQ(closingSignal(row.openMs, row.maximum), row.signal) << row.name;
}

} // namespace
} // namespace halcyra
