/*
 * Covers how one article is read from JSON, what stands in for missing or odd values, and how it
 * is written back. Reading is lenient for text, dates and flags, which fall back to a default, but
 * strict for image sizes and tags, where a wrong type fails the whole record. Because the defaults
 * are applied while reading, writing a record and reading it again must give an equal one. The
 * tests go through fromJson and toJsonText, and the last one builds an article straight from its
 * fields.
 */
#include "news_data/news_article.h"
#include "news_data/news_data_error.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QTimeZone>

using namespace halcyra;

namespace {

NewsArticle article(const QByteArray& json) {
    return NewsArticle::fromJson(json);
}

// Gives the expected instants through Qt's own ISO parser, so that they do not depend on the
// parser under test.
qint64 utcMillis(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

} // namespace

TEST(NewsArticle, TextFormOfEveryJsonValue) {
    // article_id stands for the plain text keys, which accept any JSON value and turn it into
    // text. Whole numbers keep their digits up to 18446744073709551615, which a double could not
    // hold exactly; 640.0 loses its fraction; an array becomes compact JSON. A missing key reads
    // the same as null and gives the word "null".
    const struct {
        const char* json;
        QString expected;
    } cases[] = {
        {R"({"article_id":"a-1"})", "a-1"},
        {R"({"article_id":""})", ""},
        {R"({"article_id":42})", "42"},
        {R"({"article_id":-7})", "-7"},
        {R"({"article_id":18446744073709551615})", "18446744073709551615"},
        {R"({"article_id":1.5})", "1.5"},
        {R"({"article_id":0.1})", "0.1"},
        {R"({"article_id":640.0})", "640"},
        {R"({"article_id":1e21})", "1e+21"},
        {R"({"article_id":true})", "true"},
        {R"({"article_id":false})", "false"},
        {R"({"article_id":null})", "null"},
        {R"({})", "null"},
        {R"({"article_id":[1,"a"]})", R"([1,"a"])"},
        {R"({"article_id":"\u6587\u7ae0"})", QString::fromUtf8("文章")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(article(c.json).article_id(), c.expected) << c.json;
}

TEST(NewsArticle, DefaultsAndFallbacksOfMissingKeys) {
    // Missing keys fall into groups that callers have to treat differently: source_name and
    // summary become empty, title and the URLs become the word "null", and the optional ones
    // become nullopt. canonical_url borrows from original_url, which is itself "null" here.
    const NewsArticle bare = article("{}");
    EXPECT_EQ(bare.source_name(), "");
    EXPECT_EQ(bare.summary(), "");
    EXPECT_EQ(bare.title(), "null");
    EXPECT_EQ(bare.original_url(), "null");
    EXPECT_EQ(bare.canonical_url(), "null");
    EXPECT_EQ(bare.source_role(), "CORE_NEWS");
    EXPECT_EQ(bare.country_or_region(), std::nullopt);
    EXPECT_EQ(bare.author(), std::nullopt);
    EXPECT_EQ(bare.image_url(), std::nullopt);
    EXPECT_EQ(bare.image_width(), std::nullopt);
    EXPECT_FALSE(bare.reader_ready());
    EXPECT_TRUE(bare.tags().isEmpty());
    EXPECT_EQ(bare.published_at().toMSecsSinceEpoch(), 0);

    // An explicit null acts like a missing key: source_name goes on to publisher, canonical_url to
    // original_url, and a null tags or image_width is no type error.
    const NewsArticle fromPublisher =
        article(R"({"publisher":"Daily","source_name":null,"original_url":"https://x/1",
        "summary":null,"source_role":null,"country_or_region":null,"author":null,"tags":null,"image_width":null})");
    EXPECT_EQ(fromPublisher.source_name(), "Daily");
    EXPECT_EQ(fromPublisher.canonical_url(), "https://x/1");
    EXPECT_EQ(fromPublisher.summary(), "");
    EXPECT_EQ(fromPublisher.source_role(), "CORE_NEWS");
    EXPECT_EQ(fromPublisher.image_width(), std::nullopt);

    // With both present, source_name wins over publisher and canonical_url over original_url. Tags
    // use the same text form as other values, so 2 becomes "2" and null becomes "null".
    const NewsArticle full = article(R"({"source_name":"Wire","publisher":"Daily","canonical_url":"https://c",
        "original_url":"https://o","country_or_region":"JP","author":"Ann","reader_ready":true,"tags":["a",2,null]})");
    EXPECT_EQ(full.source_name(), "Wire");
    EXPECT_EQ(full.canonical_url(), "https://c");
    EXPECT_EQ(full.country_or_region(), "JP");
    EXPECT_EQ(full.author(), "Ann");
    EXPECT_TRUE(full.reader_ready());
    EXPECT_EQ(full.tags(), QStringList({"a", "2", "null"}));
}

TEST(NewsArticle, ReaderReadyOnlyForJsonTrue) {
    // Only the JSON boolean counts; the text "true" and the number 1 are not converted, and
    // neither is an error.
    for (const char* value : {"\"true\"", "1", "null", "false"})
        EXPECT_FALSE(article(QByteArray("{\"reader_ready\":") + value + "}").reader_ready()) << value;
}

TEST(NewsArticle, ImageSizesAreTruncatedNumbers) {
    // Fractions are cut toward zero, so 640.9 gives 640 and -3.7 gives -3. A value beyond the
    // range of qint64 is held at its maximum instead of overflowing.
    const struct {
        const char* json;
        std::optional<qint64> expected;
    } cases[] = {
        {"640.9", 640},
        {"-3.7", -3},
        {"480", 480},
        {"0.2", 0},
        {"1e300", std::numeric_limits<qint64>::max()},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(article(QByteArray("{\"image_width\":") + c.json + "}").image_width(), c.expected)
            << c.json;
        EXPECT_EQ(article(QByteArray("{\"image_height\":") + c.json + "}").image_height(), c.expected)
            << c.json;
    }
}

TEST(NewsArticle, WrongTypeOfATypedKeyFailsTheRecord) {
    for (const char* json : {R"({"image_width":"640"})", R"({"image_height":true})", R"({"image_width":[1]})",
                             R"({"tags":"politics"})", R"({"tags":{"a":1}})"})
        EXPECT_THROW(article(json), NewsTypeError) << json;
    // Valid JSON of the wrong shape is a NewsTypeError, while text that does not parse is a
    // NewsFormatError.
    EXPECT_THROW(article("[]"), NewsTypeError);
    EXPECT_THROW(article("{"), NewsFormatError);
}

TEST(NewsArticle, PublishedAtFallsBackToTheEpoch) {
    // A bad date never fails an article. Unreadable text, the impossible 30 February, a JSON
    // number and null all give 0. Among the good ones, 08:15:00.250 at +02:00 is 06:15:00.250 UTC,
    // and .123456 is cut to 123 ms.
    const struct {
        const char* value;
        qint64 expectedMillis;
    } cases[] = {
        {R"("2026-03-07T08:15:00Z")", utcMillis("2026-03-07T08:15:00Z")},
        {R"("2026-03-07T08:15:00.250+02:00")", utcMillis("2026-03-07T06:15:00.250Z")},
        {R"("2026-03-07T08:15:00.123456Z")", utcMillis("2026-03-07T08:15:00.123Z")},
        {R"("")", 0},
        {R"("yesterday")", 0},
        {R"("2026-02-30T08:15:00Z")", 0},
        {"1772871300000", 0},
        {"null", 0},
    };
    for (const auto& c : cases) {
        const QDateTime published = article(QByteArray("{\"published_at\":") + c.value + "}").published_at();
        EXPECT_EQ(published.toMSecsSinceEpoch(), c.expectedMillis) << c.value;
        // Checked apart from the instant, because the millisecond value is the same whichever zone
        // the QDateTime carries.
        EXPECT_EQ(published.timeSpec(), Qt::LocalTime) << c.value;
    }
}

TEST(NewsArticle, ToJsonWritesKeysInTheirFixedOrder) {
    // The input lists its keys in exactly the reverse of the expected order, so the output order
    // cannot come from the input. The values show the normal forms as well: 09:15 at +01:00 is
    // written as 08:15 UTC, and 640.5 as 640.
    const NewsArticle full = article(R"({"tags":["b","a"],"image_height":360,"image_width":640.5,
        "image_url":"https://i/1.jpg","reader_ready":true,"author":"Ann","published_at":"2026-03-07T09:15:00+01:00",
        "country_or_region":"GB","source_role":"TECH_BLOG","category":"technology","language":"en",
        "canonical_url":"https://c/1","original_url":"https://o/1","summary":"S","title":"T",
        "source_name":"Wire · Tech","source_id":"wire","article_id":"a1"})");
    EXPECT_EQ(
        full.toJsonText(),
        R"({"article_id":"a1","source_id":"wire","source_name":"Wire · Tech","title":"T","summary":"S",)"
        R"("original_url":"https://o/1","canonical_url":"https://c/1","language":"en","category":"technology",)"
        R"("source_role":"TECH_BLOG","country_or_region":"GB","published_at":"2026-03-07T08:15:00.000Z",)"
        R"("author":"Ann","reader_ready":true,"image_url":"https://i/1.jpg","image_width":640,)"
        R"("image_height":360,"tags":["b","a"]})");

    // An unset country_or_region is left out altogether, while an unset author or image value is
    // written as null. The quoted "null" texts are ordinary strings, put there when the missing
    // keys were read.
    EXPECT_EQ(article(R"({"article_id":"a2","published_at":"2026-03-07T08:15:00.007Z"})").toJsonText(),
              R"({"article_id":"a2","source_id":"null","source_name":"","title":"null","summary":"",)"
              R"("original_url":"null","canonical_url":"null","language":"null","category":"null",)"
              R"("source_role":"CORE_NEWS","published_at":"2026-03-07T08:15:00.007Z","author":null,)"
              R"("reader_ready":false,"image_url":null,"image_width":null,"image_height":null,"tags":[]})");
}

TEST(NewsArticle, ToJsonThenFromJsonGivesAnEqualRecord) {
    // The second document needs repair on reading: 7 becomes "7", the date becomes the epoch and
    // the tags become text. The third has a time before the epoch and a character made of a
    // surrogate pair. A second pass must change none of this.
    const QByteArray documents[] = {
        R"({"article_id":"a1","source_id":"s","source_name":"Wire · World","title":"T","summary":"S",
            "original_url":"https://o","canonical_url":"https://c","language":"en","category":"world",
            "source_role":"CORE_NEWS","country_or_region":"US","published_at":"2026-03-07T08:15:00.125Z",
            "author":"Ann","reader_ready":true,"image_url":"https://i","image_width":640,"image_height":360,
            "tags":["x","y"]})",
        R"({"article_id":7,"published_at":"not a date","tags":[true, 1.25]})",
        R"({"published_at":"1969-12-31T23:59:59.999Z","summary":"\u00e9\ud83d\ude00"})",
    };
    for (const QByteArray& document : documents) {
        const NewsArticle original = article(document);
        const NewsArticle copy = article(original.toJsonText());
        EXPECT_EQ(copy, original) << document.constData();
        EXPECT_EQ(copy.published_at().toMSecsSinceEpoch(), original.published_at().toMSecsSinceEpoch());
        EXPECT_EQ(copy.published_at().timeSpec(), Qt::LocalTime);
    }
}

TEST(NewsArticle, PublisherNameIsTheTextBeforeTheSeparator) {
    // The separator is the dot with a space on both sides, so "A·B" stays whole. The name ends at
    // the first separator and is trimmed: "  Daily Wire  ·  Business · Markets" gives "Daily
    // Wire".
    const struct {
        const char* sourceName;
        QString expected;
    } cases[] = {
        {"Daily Wire · Business", "Daily Wire"},
        {"  Daily Wire  ·  Business · Markets", "Daily Wire"},
        {"  Daily Wire  ", "Daily Wire"},
        {"A·B", "A·B"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewsArticle({.source_name = QString::fromUtf8(c.sourceName)}).publisherName(), c.expected)
            << c.sourceName;
}
