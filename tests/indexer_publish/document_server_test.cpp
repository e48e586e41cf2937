/*
 * Tests the HTTP side of the indexer, first in process and then as the built program. The fixture
 * publishes 60 stories, adds files and links that probe the limits of the root, and serves the
 * folder from a second thread while a client in the test thread sends requests. Bodies are
 * compared with the files on disk. The last tests start the serve command as a child process and
 * judge it by its output, its answers and its exit code.
 */
#include "indexer/publish/publisher.h"
#include "indexer/serve/document_server.h"
#include "publish_test_support.h"
#include "support/tool_run.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

using namespace halcyra;
using namespace halcyra::indexer;
using namespace halcyra::indexer::testing;

namespace {

// Returns void because the ASSERT macros can only be used in such a function. The file is closed,
// and its bytes written out, when it goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A publication in <temp>/root, a file beside the root that must never be served, and a server on it.
class DocumentServerTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString root = dir.path() + QStringLiteral("/root");
    // Created in SetUp, once the publication and the extra files are in place.
    std::unique_ptr<DocumentServer> server;
    std::thread serving;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // 60 stories are more than one page of 50, so each feed that holds them all also gets a
        // second page such as world-g1-2.json, which the caching test asks for.
        Publisher(root).publish(buildDocuments(numberedStories(60), options()), publishTime);
        // The word "secret" is the marker that the test of the root's limits looks for in every
        // body.
        writeFile(dir.path() + "/secret.json", "{\"secret\":true}");
        writeFile(root + "/news/global/.hidden.json", "{}");
        writeFile(root + "/notes.txt", "plain");
        ASSERT_TRUE(QFile::link(dir.path() + "/secret.json", root + "/outside.json"));
        // The target is relative, so it is resolved from the folder of the link, which is the root
        // itself.
        ASSERT_TRUE(QFile::link("news/global/feeds/en/world.json", root + "/inside.json"));
        server = std::make_unique<DocumentServer>(root);
        ASSERT_TRUE(server->bind());
        ASSERT_GT(server->port(), 0);
        serving = std::thread([this] { server->listen(); });
    }

    void TearDown() override {
        if (server)
            server->stop();
        // SetUp can end at a failed assertion before the thread is started, and joining a thread
        // that never ran would throw.
        if (serving.joinable())
            serving.join();
    }

    httplib::Client client() const { return httplib::Client("127.0.0.1", server->port()); }

    // Takes a path without a leading slash. A file that cannot be opened gives empty bytes, which
    // then fail the comparison with a served document.
    QByteArray onDisk(const QString& path) const {
        QFile file(root + u'/' + path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(DocumentServerTest, ServesTheDocumentsWithTypeAndCachingByKind) {
    // The fixed addresses get new content with each publication, so they may be cached for 60
    // seconds only. A page with the generation in its name keeps its content, so it may be kept
    // for a year (365 days of 86400 seconds) without asking again.
    const struct {
        const char* path;
        const char* cacheControl;
    } cases[] = {
        {"/news/global/feeds/en/world.json", "public, max-age=60"},
        {"/news/global/search/all/latest.json", "public, max-age=60"},
        {"/news/global/events/en/latest.json", "public, max-age=60"},
        {"/news/global/feeds/en/world-g1-2.json", "public, max-age=31536000, immutable"},
    };
    auto http = client();
    for (const auto& c : cases) {
        const auto response = http.Get(c.path);
        ASSERT_TRUE(response) << c.path;
        EXPECT_EQ(response->status, 200) << c.path;
        EXPECT_EQ(response->get_header_value("Content-Type"), "application/json; charset=utf-8") << c.path;
        EXPECT_EQ(response->get_header_value("Cache-Control"), c.cacheControl) << c.path;
        // mid(1) drops the leading slash of the URL, because onDisk() adds its own.
        EXPECT_EQ(QByteArray::fromStdString(response->body), onDisk(QString::fromLatin1(c.path).mid(1)))
            << c.path;
        EXPECT_FALSE(response->get_header_value("ETag").empty()) << c.path;
    }
    const auto text = http.Get("/notes.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->get_header_value("Content-Type"), "application/octet-stream");
}

TEST_F(DocumentServerTest, AnswersAMatchingIfNoneMatchWith304) {
    auto http = client();
    const auto first = http.Get("/news/global/feeds/en/world.json");
    ASSERT_TRUE(first);
    const std::string tag = first->get_header_value("ETag");
    // The header may hold a list, a weak tag or a star. One match anywhere in the list is enough,
    // and W/ before the tag makes no difference, since If-None-Match uses the weak comparison.
    const struct {
        std::string ifNoneMatch;
        int status;
    } cases[] = {
        {tag, 304}, {"\"other\", " + tag, 304}, {"W/" + tag, 304}, {"*", 304}, {"\"other\"", 200},
    };
    for (const auto& c : cases) {
        const auto response =
            http.Get("/news/global/feeds/en/world.json", {{"If-None-Match", c.ifNoneMatch}});
        ASSERT_TRUE(response) << c.ifNoneMatch;
        EXPECT_EQ(response->status, c.status) << c.ifNoneMatch;
        // The tag comes with the 304 as well as with the 200, and the body is empty exactly when
        // the answer is 304.
        EXPECT_EQ(response->get_header_value("ETag"), tag) << c.ifNoneMatch;
        EXPECT_EQ(response->body.empty(), c.status == 304) << c.ifNoneMatch;
    }
    // Another document has another tag.
    const auto other = http.Get("/news/global/events/en/latest.json");
    ASSERT_TRUE(other);
    EXPECT_NE(other->get_header_value("ETag"), tag);
}

TEST_F(DocumentServerTest, ServesOnlyFilesBelowTheRootAndNoDotFiles) {
    // Every refusal is the same 404 that a missing file gets, so the status does not tell that
    // something is there. The path with %2e%2e checks that the dots are also caught once they are
    // decoded.
    const struct {
        const char* path;
        int status;
    } cases[] = {
        {"/inside.json", 200},  // a link that stays inside the root
        {"/outside.json", 404}, // a link that leads out of it
        {"/../secret.json", 404},
        {"/news/%2e%2e/%2e%2e/%2e%2e/secret.json", 404},
        {"/news/global/.hidden.json", 404},
        {"/releases/g1/.release.json", 404},
        {"/news/global/feeds/en/nothing.json", 404},
        {"/news/global/feeds", 404}, // a folder
        {"/", 404},
    };
    auto http = client();
    for (const auto& c : cases) {
        const auto response = http.Get(c.path);
        ASSERT_TRUE(response) << c.path;
        EXPECT_EQ(response->status, c.status) << c.path;
        // Looks at the body too, whatever the status. An error page that repeated the requested
        // path would fail here as well, as two of the paths contain the word.
        EXPECT_EQ(response->body.find("secret"), std::string::npos) << c.path;
    }
}

TEST_F(DocumentServerTest, AnswersHeadWithoutABodyAndRefusesOtherMethods) {
    auto http = client();
    const auto head = http.Head("/news/global/feeds/en/world.json");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
    // HEAD announces the length that GET would send, though no body follows.
    EXPECT_EQ(head->get_header_value("Content-Length"),
              std::to_string(onDisk("news/global/feeds/en/world.json").size()));
    const auto post = http.Post("/news/global/feeds/en/world.json", "{}", "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    EXPECT_EQ(post->get_header_value("Allow"), "GET, HEAD");
    const auto put = http.Put("/news/global/feeds/en/world.json", "{}", "application/json");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 405);
}

TEST(DocumentServer, StopBeforeListenEndsListenAtOnce) {
    QTemporaryDir dir;
    DocumentServer server(dir.path());
    ASSERT_TRUE(server.bind());
    // The stop has to be remembered until listen() is called. If it were lost, listen() would
    // block and the test would hang.
    server.stop();
    server.listen(); // returns
    DocumentServer unbound(dir.path());
    unbound.listen(); // nothing bound: returns
}

TEST(ServeCommand, PrintsItsBaseUrlServesAndEndsOnSigterm) {
    QTemporaryDir dir;
    Publisher(dir.path()).publish(buildDocuments(numberedStories(3), options()), publishTime);
    QProcess process;
    // Port 0 lets the system pick a free port, so the line the program prints is the only way to
    // learn the address.
    process.start(QStringLiteral(HALCYRA_INDEXER_BINARY),
                  {QStringLiteral("serve"), QStringLiteral("--out"), dir.path(), QStringLiteral("--port"),
                   QStringLiteral("0")});
    ASSERT_TRUE(process.waitForStarted());
    // Waits for a whole line, as output can arrive in pieces. If the program ends or stays silent
    // for 30 seconds the loop stops, and the check of the address below fails.
    while (!process.canReadLine() && process.waitForReadyRead(30000)) {
    }
    const QString baseUrl = QString::fromUtf8(process.readLine()).trimmed();
    ASSERT_TRUE(baseUrl.startsWith("http://127.0.0.1:")) << baseUrl.toStdString();
    httplib::Client http(baseUrl.toStdString());
    const auto response = http.Get("/news/global/feeds/en/world.json");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    // pageAt() reads from a map of documents, so the body is put into one under the made-up key
    // "p".
    EXPECT_EQ(pageAt({{"p", QByteArray::fromStdString(response->body)}}, "p").items().size(), 3);
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    // A process killed by the signal would be reported as a crash. A normal exit with code 0 shows
    // that the program caught SIGTERM and ended by itself.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

TEST(ServeCommand, RefusesAMissingFolderAndABadPort) {
    QTemporaryDir dir;
    // A missing folder ends with 1 and a wrong command line with 2. Port 70000 is a number, but
    // above the highest port, 65535.
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{"serve", "--out", dir.path() + "/missing"}, 1},
        {{"serve", "--out", dir.path(), "--port", "70000"}, 2},
        {{"serve", "--out", dir.path(), "--port", "x"}, 2},
        {{"serve"}, 2},
        {{"serve", "--out", dir.path(), "extra"}, 2},
    };
    for (const auto& c : cases) {
        const auto run = halcyra::testing::runProgram(QStringLiteral(HALCYRA_INDEXER_BINARY), c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        // A refusal is told on standard error only, so a caller that waits for the address on
        // standard output never takes a message for one.
        EXPECT_TRUE(run.out.isEmpty()) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << c.arguments.join(' ').toStdString();
    }
}
