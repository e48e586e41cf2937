// Real publisher pages (tests/fixtures/reader_corpus/<page>/: source.html, title.txt, expected.json) run
// through decoding and extraction. The expectations were produced by halcyra-extract and reviewed; after
// a deliberate change to extraction, regenerate them with tools/extract/update_corpus.sh and read the diff.

#include "reader_extraction/decode_publisher_html.h"
#include "reader_extraction/extract_html.h"
#include "reader_test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sstream>

namespace halcyra::testing {
namespace {

const QString corpusDir = QStringLiteral(HALCYRA_FIXTURES_DIR "/reader_corpus");

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string show(const std::optional<QString>& text) {
    return text ? "\"" + text->toStdString() + "\"" : std::string("null");
}

// Where `actual` first departs from `expected`, or empty when they are equal.
std::string firstDifference(const ReaderResult& expected, const ReaderResult& actual) {
    std::ostringstream out;
    const size_t common = std::min(expected.blocks.size(), actual.blocks.size());
    for (size_t i = 0; i < common; ++i)
        if (!(expected.blocks[i] == actual.blocks[i])) {
            out << "block " << i << ": expected " << expected.blocks[i].toJson().dump() << "\n  actual   "
                << actual.blocks[i].toJson().dump();
            return out.str();
        }
    if (expected.blocks.size() != actual.blocks.size()) {
        out << "block count: expected " << expected.blocks.size() << ", actual " << actual.blocks.size();
        const auto& longer = expected.blocks.size() > actual.blocks.size() ? expected.blocks : actual.blocks;
        out << " (first extra: " << longer[common].toJson().dump() << ")";
    } else if (expected.text != actual.text) {
        out << "text differs although the blocks agree";
    } else if (expected.images != actual.images) {
        out << "images: expected " << expected.images.join(' ').toStdString() << "\n  actual   "
            << actual.images.join(' ').toStdString();
    } else if (expected.hero_image_url != actual.hero_image_url) {
        out << "hero_image_url: expected " << show(expected.hero_image_url) << ", actual "
            << show(actual.hero_image_url);
    } else if (expected.subtitle != actual.subtitle) {
        out << "subtitle: expected " << show(expected.subtitle) << ", actual " << show(actual.subtitle);
    } else if (expected.author != actual.author) {
        out << "author: expected " << show(expected.author) << ", actual " << show(actual.author);
    }
    return out.str();
}

TEST(ReaderCorpus, EveryPageGivesItsReviewedResult) {
    const QStringList pages = QDir(corpusDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(pages.isEmpty()) << "no pages in " << corpusDir.toStdString();
    for (const QString& name : pages) {
        const QDir dir(corpusDir + QLatin1Char('/') + name);
        const QByteArray source = readFile(dir.filePath(QStringLiteral("source.html")));
        const QString title = QString::fromUtf8(readFile(dir.filePath(QStringLiteral("title.txt"))));
        const std::string expectedJson =
            readFile(dir.filePath(QStringLiteral("expected.json"))).toStdString();

        const auto text = decodePublisherHtml(source, std::nullopt, QStringLiteral("en"));
        const auto actual =
            text ? extractHtml(*text, QStringLiteral("http://fakehost/test/page.html"), title) : std::nullopt;

        if (QByteArray::fromStdString(expectedJson).trimmed() == "null") {
            EXPECT_FALSE(actual) << name.toStdString() << ": expected nothing, got a result";
            continue;
        }
        ASSERT_TRUE(actual) << name.toStdString() << ": expected a result, got nothing";
        const ReaderResult expected = ReaderResult::fromJsonText(expectedJson);
        const std::string difference = firstDifference(expected, *actual);
        EXPECT_TRUE(difference.empty()) << name.toStdString() << ": " << difference;
    }
}

} // namespace
} // namespace halcyra::testing
