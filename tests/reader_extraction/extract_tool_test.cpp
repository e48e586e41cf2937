// The halcyra-extract program, run as a user runs it.

#include "reader_test_support.h"
#include "support/local_http_server.h"
#include "support/tool_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace halcyra::testing {
namespace {

// The path of the program is a string literal defined by the build. QStringLiteral accepts nothing
// but a literal, so the macro cannot be replaced by a variable here.
ToolRun runTool(const QStringList& arguments) {
    return runProgram(QStringLiteral(HALCYRA_EXTRACT_BINARY), arguments);
}

// The image has a relative address, so the result shows which page address it was resolved
// against. The two letters let a test tell the paragraphs apart.
const QString story = page(QStringLiteral("<article><img src=\"lead.jpg\">") + para(200, QLatin1Char('a')) +
                           para(200, QLatin1Char('b')) + QStringLiteral("</article>"));
// Parses without trouble but holds just a navigation link, which separates "nothing to read" from
// "cannot be read".
const QString nothingToRead = page(QStringLiteral("<nav><a href=\"/\">Home</a></nav>"));

class ExtractTool : public ::testing::Test {
  protected:
    // GoogleTest creates a new fixture for each test, so each one starts with an empty folder,
    // which is deleted afterwards.
    QTemporaryDir folder;

    QString write(const QString& name, const QString& text) {
        QFile file(folder.filePath(name));
        // An expectation and not an assertion, because ASSERT_TRUE cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // Leaving the function destroys the file object, which flushes and closes the file before
        // the tool is started on it.
        return file.fileName();
    }
};

TEST_F(ExtractTool, ExitCodesTellWhatBecameOfThePages) {
    const QString good = write("good.html", story);
    const QString empty = write("empty.html", nothingToRead);
    // Never written, so the tool gets a path to a file that does not exist.
    const QString missing = folder.filePath("missing.html");
    // Larger than the reader downloads of a page (5 MiB): refused as the reader refuses it.
    const QString huge = write("huge.html", story + QString(5 * 1024 * 1024, u' '));
    struct Row {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* out; // part of standard output
        const char* err; // part of standard error
    };
    // 0 means every page was read, 1 that a page had no readable content, 2 that a file could not
    // be taken or the arguments were wrong. With several pages the highest code is returned.
    const Row rows[] = {
        {"a readable page as JSON", {good}, 0, "\"version\": 2", ""},
        {"a readable page as text", {"--text", good}, 0, "alorem ipsum", ""},
        {"a page without readable content", {empty}, 1, "", "no readable content"},
        {"an unreadable file", {missing}, 2, "", "cannot read"},
        {"a file larger than the reader takes", {huge}, 2, "", "larger than the 5242880 bytes"},
        {"the worst page decides, the others are printed",
         {good, empty, missing},
         2,
         "\"version\": 2",
         "no readable content"},
        {"no page at all", {}, 2, "", "give FILEs"},
        {"an unknown option", {"--no-such-option", good}, 2, "", "no-such-option"},
    };
    for (const Row& row : rows) {
        const ToolRun run = runTool(row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.name;
        // An empty string is contained in any output, so "" in a row means that this stream is not
        // checked.
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(row.out)))
            << row.name << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(row.err)))
            << row.name << ": " << run.err.toStdString();
    }
}

TEST_F(ExtractTool, LinksResolveAgainstTheGivenUrl) {
    const QString good = write("good.html", story);
    const ToolRun run = runTool({"--compact", "--url", "https://news.example/world/story.html", good});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto result = nlohmann::json::parse(run.out.toStdString());
    EXPECT_EQ(result["images"], nlohmann::json::array({"https://news.example/world/lead.jpg"}));
}

TEST_F(ExtractTool, BatchPrintsOneLinePerPage) {
    write("good.html", story);
    write("empty.html", nothingToRead);
    // The columns are id, file, address and title. The file names have no folder although the list
    // is passed by its full path. The third line shows that the title may be left out; the fourth
    // lacks the address too and is malformed.
    const QString list =
        write("pages.tsv", QStringLiteral("first\tgood.html\thttps://news.example/a\tA title\n"
                                          "second\tempty.html\thttps://news.example/b\t\n"
                                          "\n"
                                          "third\tmissing.html\thttps://news.example/c\n"
                                          "fourth\tgood.html\n"));
    const ToolRun run = runTool({"--batch", list});
    // Pages that fail are reported in their own lines and do not change the exit code of a batch.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five lines went in, but the blank one gives no output.
    ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
    // The ordered type keeps keys as they were printed, so the order of the keys can be compared
    // below.
    std::vector<nlohmann::ordered_json> objects;
    for (const QString& line : lines)
        objects.push_back(nlohmann::ordered_json::parse(line.toStdString()));

    const auto keys = [](const nlohmann::ordered_json& object) {
        std::vector<std::string> names;
        for (const auto& item : object.items())
            names.push_back(item.key());
        return names;
    };
    EXPECT_EQ(keys(objects[0]), (std::vector<std::string>{"id", "text", "ms"}));
    EXPECT_EQ(objects[0]["id"], "first");
    EXPECT_EQ(objects[0]["text"], (filler(200) + "\n\n" + filler(200, QLatin1Char('b'))).toStdString());
    EXPECT_TRUE(objects[0]["ms"].is_number());
    EXPECT_GE(objects[0]["ms"].get<double>(), 0);
    EXPECT_EQ(objects[1], (nlohmann::ordered_json{{"id", "second"}, {"error", "no readable content"}}));
    EXPECT_EQ(objects[2]["id"], "third");
    EXPECT_TRUE(objects[2]["error"].get<std::string>().starts_with("cannot read")) << objects[2].dump();
    EXPECT_EQ(objects[3]["id"], "fourth");
    EXPECT_TRUE(objects[3]["error"].get<std::string>().starts_with("malformed line")) << objects[3].dump();

    // A list that cannot be opened fails the whole run, unlike a missing page inside a list.
    EXPECT_EQ(runTool({"--batch", folder.filePath("no-list.tsv")}).exitCode, 2);
}

TEST_F(ExtractTool, FetchDownloadsAsTheReaderDoes) {
    LocalHttpServer server;
    server.route("/story", HttpRoute::html(story.toStdString()));
    // The same readable story, so its refusal can only come from the status 404.
    server.route("/gone", HttpRoute::html(story.toStdString(), 404));

    const ToolRun fetched = runTool({"--text", "--fetch", server.url("/story")});
    EXPECT_EQ(fetched.exitCode, 0) << fetched.err.toStdString();
    EXPECT_TRUE(fetched.out.startsWith(filler(200))) << fetched.out.toStdString();
    const auto headers = server.lastRequestHeaders("/story");
    const auto userAgent = headers.find("User-Agent");
    // Must stop the test if the header is absent, because the next line dereferences the iterator.
    ASSERT_NE(userAgent, headers.end());
    EXPECT_EQ(userAgent->second, "Mozilla/5.0 (compatible; HALCYRANewsReader/1.0)");

    const ToolRun refused = runTool({"--fetch", server.url("/gone")});
    // A failed download counts as a page without content, not as a file that cannot be read, which
    // would give 2.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("no readable content"))) << refused.err.toStdString();
}

} // namespace
} // namespace halcyra::testing
