// Real publisher pages run through decoding and extraction. The pages are third-party documents and
// stay outside the repository (HALCYRA_READER_CORPUS, by default the shared development data beside the
// checkout: one folder per page with source.html and expected-metadata.json for its title). What this
// repository keeps is a summary of our own result for each page (tests/fixtures/reader_corpus.tsv):
// block count, block kinds, text length, image count and a digest of the whole result. After a
// deliberate change to extraction, regenerate it with tools/extract/update_corpus.sh and read the diff.

#include "reader_extraction/decode_publisher_html.h"
#include "reader_extraction/extract_html.h"
#include "reader_extraction/reader_corpus_summary.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace halcyra::testing {
namespace {

QString corpusDir() {
    const QString fromEnvironment = qEnvironmentVariable("HALCYRA_READER_CORPUS");
    return fromEnvironment.isEmpty() ? QStringLiteral(HALCYRA_READER_CORPUS_DIR) : fromEnvironment;
}

QHash<QString, QString> expectedSummaries() {
    QFile file(QStringLiteral(HALCYRA_FIXTURES_DIR "/reader_corpus.tsv"));
    QHash<QString, QString> summaries;
    if (!file.open(QIODevice::ReadOnly))
        return summaries;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int tab = line.indexOf('\t');
        if (tab > 0)
            summaries.insert(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)));
    }
    return summaries;
}

// The first field where two summaries ("key=value" separated by spaces) differ.
std::string firstDifference(const QString& expected, const QString& actual) {
    const QStringList want = expected.split(QLatin1Char(' '));
    const QStringList got = actual.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString a = i < want.size() ? want[i] : QStringLiteral("(missing)");
        const QString b = i < got.size() ? got[i] : QStringLiteral("(missing)");
        if (a != b)
            return "expected " + a.toStdString() + "\n  actual   " + b.toStdString();
    }
    return {};
}

TEST(ReaderCorpus, EveryPageGivesItsReviewedResult) {
    const QDir corpus(corpusDir());
    const QStringList pages = corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (pages.isEmpty())
        GTEST_SKIP() << "no corpus pages in " << corpus.path().toStdString()
                     << " (set HALCYRA_READER_CORPUS to a folder of pages)";
    const QHash<QString, QString> expected = expectedSummaries();
    ASSERT_FALSE(expected.isEmpty()) << "tests/fixtures/reader_corpus.tsv is missing";
    int compared = 0;
    for (const QString& name : pages) {
        const auto summary = summarizeCorpusPage(corpus.filePath(name));
        if (!summary)
            continue;
        const auto want = expected.constFind(name);
        if (want == expected.cend()) {
            ADD_FAILURE() << name.toStdString() << ": no reviewed summary; regenerate the corpus summaries";
            continue;
        }
        ++compared;
        const std::string difference = firstDifference(*want, *summary);
        EXPECT_TRUE(difference.empty()) << name.toStdString() << ": " << difference;
    }
    EXPECT_EQ(compared, expected.size())
        << "some summarized pages are missing from " << corpus.path().toStdString();
}

} // namespace
} // namespace halcyra::testing
