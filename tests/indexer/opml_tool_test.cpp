// The halcyra-indexer program's import-opml and export-opml commands, run as a user runs them.

#include "indexer_test_support.h"

#include "indexer/sources/sources_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace halcyra::indexer::testing {
namespace {

TEST(OpmlTool, ImportsAReaderExportAndSaysWhatIsLeftToSet) {
    QTemporaryDir folder;
    const QString sourcesPath = folder.filePath(QStringLiteral("sources.json"));
    const QString opml = fixturePath(QStringLiteral("opml/nested-reader-export.opml"));

    const ToolRun imported = runIndexer({"import-opml", opml, "--out", sourcesPath});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_EQ(
        imported.out,
        QStringLiteral("imported 5 sources\n"
                       "5 of 5 sources have fields left to set (then remove them from \"todo\"):\n"
                       "  source 1 (https://gadgets.example.com/feed/): country_or_region, source_role\n"
                       "  source 2 (https://www.circuits.example.org/notes.atom): country_or_region, "
                       "source_role\n"
                       "  source 3 (http://rowing.example.net/rss.xml): country_or_region, source_role\n"
                       "  source 4 (https://digest.example.com/feed.json): category, country_or_region, "
                       "source_role\n"
                       "  source 5 (https://radio.example.com/feed.xml): category, country_or_region, "
                       "source_role\n"));
    EXPECT_TRUE(
        imported.err.contains(QLatin1String("nested-reader-export.opml: a feed listed twice is kept once")))
        << imported.err.toStdString();
    const QByteArray written = readFixtureFile(sourcesPath);
    EXPECT_EQ(readSourcesFile(written).size(), 5u);

    // Without --out the file goes to standard output, the report to standard error.
    const ToolRun printed = runIndexer({"import-opml", opml});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_EQ(printed.out.toUtf8(), written);
    EXPECT_TRUE(printed.err.contains(QLatin1String("5 of 5 sources have fields left to set")));

    // The sources written export again, grouped by category.
    const ToolRun exported = runIndexer({"export-opml", sourcesPath});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.contains(QLatin1String("<outline text=\"sports\" title=\"sports\">")))
        << exported.out.toStdString();
}

TEST(OpmlTool, RefusesBrokenInputsWithEveryProblem) {
    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken.json"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"version": 1, "sources": [{"url": "https://a.example.com/rss", "category": "sport"},
                      {"url": "https://b.example.com/rss", "todo": ["category", "country_or_region",
                       "source_role"], "nmae": "B"}]})");
    }
    const QString out = folder.filePath(QStringLiteral("out.opml"));
    struct Row {
        const char* name;
        QStringList arguments;
        int exitCode;
        QStringList err; // parts of standard error
    };
    const Row rows[] = {
        {"an invalid sources file",
         {"export-opml", broken, "--out", out},
         1,
         {"broken.json: source 1 (https://a.example.com/rss): country_or_region: missing",
          "broken.json: source 1 (https://a.example.com/rss): category: \"sport\" is not one of",
          "broken.json: source 2 (https://b.example.com/rss): unknown field \"nmae\""}},
        {"a feed is no OPML",
         {"import-opml", feedFixturePath("rss-2.0.xml")},
         1,
         {"not OPML (the document is <rss>"}},
        {"a file that is not there", {"import-opml", folder.filePath("none.opml")}, 1, {"cannot read"}},
        {"no file", {"import-opml"}, 2, {"import-opml reads one FILE"}},
        {"an unknown option", {"export-opml", "--output", broken}, 2, {"output"}},
    };
    for (const Row& row : rows) {
        const ToolRun run = runIndexer(row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.name << ": " << run.err.toStdString();
        for (const QString& part : row.err)
            EXPECT_TRUE(run.err.contains(part)) << row.name << ": " << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out)); // nothing half-written

    const ToolRun help = runIndexer({"--help"});
    for (const char* command : {"import-opml FILE.opml", "export-opml SOURCES.json", "discover FILE|URL"})
        EXPECT_TRUE(help.out.contains(QLatin1String(command))) << command;
    EXPECT_TRUE(runIndexer({"import-opml", "--help"}).out.contains(QLatin1String("--out FILE")));
}

} // namespace
} // namespace halcyra::indexer::testing
