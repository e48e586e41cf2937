/*
 * Checks how ClientReader loads an article from the web, by pointing it at a LocalHttpServer whose
 * answers the tests script. A test registers its routes first, then calls read() with a path or
 * readUrl() with a full address; both run one load to its end and return the extracted article, or
 * nothing if the load failed. An empty result carries no reason, so several tests also ask the
 * server what was requested or how much it sent. Two tests drive the coroutine themselves: one to
 * bound the wait, one to destroy the reader halfway.
 */
#include "reader_extraction/client_reader.h"
#include "reader_test_support.h"
#include "support/local_http_server.h"
#include "support/loopback_certificate.h"
#include "support/task_result.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <limits>

namespace halcyra::testing {
namespace {

using namespace std::chrono_literals;

// Used both as the article's title in readUrl() and as the headline of the page; the two must stay
// equal for the headline to count as a repeat.
const QString storyTitle = QStringLiteral("The title of the story");
// The headline repeats the article title, so extraction drops it.
const std::string articleHtml =
    page("<article><h1>" + storyTitle + "</h1><img src=\"pic.jpg\">" + para(200, QLatin1Char('a')) +
         para(200, QLatin1Char('b')) + QStringLiteral("</article>"))
        .toStdString();

class ClientReaderTest : public ::testing::Test {
  protected:
    // googletest builds a new fixture for each test, so routes and request counts never carry over
    // from one test to the next.
    LocalHttpServer server;

    // One reader per load, as the reader screen does.
    static std::optional<ReaderResult>
    readUrl(const QString& url, std::chrono::milliseconds limit = ClientReader::defaultTimeLimit,
            const QString& language = QStringLiteral("en")) {
        // The reader must outlive the load, since destroying it cancels the download; waitFor()
        // runs an event loop until the task has finished, and only then does the local go away.
        ClientReader reader(limit);
        return QCoro::waitFor(
            reader.extract(NewsArticle({.title = storyTitle, .original_url = url, .language = language})));
    }
    std::optional<ReaderResult> read(const std::string& path,
                                     std::chrono::milliseconds limit = ClientReader::defaultTimeLimit,
                                     const QString& language = QStringLiteral("en")) {
        return readUrl(server.url(path), limit, language);
    }
};

TEST_F(ClientReaderTest, ExtractsAnHtmlPageWithTheReaderHeaders) {
    server.route("/news/story.html", HttpRoute::html(articleHtml));
    const auto result = read("/news/story.html");
    ASSERT_TRUE(result);
    // The relative image source comes back as an absolute address, and there is no entry for the
    // headline.
    EXPECT_EQ(describe(result->blocks),
              (std::vector<std::string>{"image " + server.url("/news/pic.jpg").toStdString() + " [-]",
                                        "paragraph a200", "paragraph b200"}));
    const auto headers = server.lastRequestHeaders("/news/story.html");
    EXPECT_EQ(headers.find("Accept")->second, "text/html,application/xhtml+xml");
    EXPECT_EQ(headers.find("User-Agent")->second, "Mozilla/5.0 (compatible; HALCYRANewsReader/1.0)");
}

TEST_F(ClientReaderTest, OnlyWebUrlsAreRequested) {
    const QString port = QString::number(server.port());
    // The malformed addresses are an ftp one, a mail one, one whose port ends in a letter, one
    // without scheme or host, and an empty one. Those with a port use the live server's, so a
    // request sent by mistake could show up in its count.
    for (const QString& url :
         {"ftp://127.0.0.1:" + port + "/story.html", QStringLiteral("mailto:news@example.com"),
          "http://127.0.0.1:" + port + "x/story.html", QStringLiteral("/story.html"), QString()})
        EXPECT_FALSE(readUrl(url)) << url.toStdString();
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(ClientReaderTest, RefusesAnythingButA200HtmlResponse) {
    // The refused routes carry the same good article as the accepted ones, so only the status or
    // the content type can make the difference. 201 shows that success codes other than 200 do not
    // count.
    server.route("/missing", HttpRoute::html(articleHtml, 404));
    server.route("/broken", HttpRoute::html(articleHtml, 500));
    server.route("/created", HttpRoute::html(articleHtml, 201));
    server.route("/json", {200, {{"Content-Type", "application/json"}}, articleHtml});
    server.route("/untyped", {200, {}, articleHtml});
    server.route("/upper", {200, {{"Content-Type", "TEXT/HTML"}}, articleHtml});
    server.route("/xhtml", {200, {{"Content-Type", "application/xhtml+xml"}}, articleHtml});
    for (const std::string path : {"/missing", "/broken", "/created", "/json", "/untyped"})
        EXPECT_FALSE(read(path)) << path;
    EXPECT_TRUE(read("/upper"));
    EXPECT_TRUE(read("/xhtml"));
}

TEST_F(ClientReaderTest, FollowsRedirectsButResolvesLinksAgainstTheRequestedUrl) {
    server.route("/old/story.html", {301, {{"Location", "/new/story.html"}}, ""});
    server.route("/new/story.html", HttpRoute::html(articleHtml));
    const auto result = read("/old/story.html");
    ASSERT_TRUE(result);
    // Resolved against the address that finally answered, the image would be under /new/ instead.
    EXPECT_EQ(result->images, QStringList{server.url("/old/pic.jpg")});
    EXPECT_EQ(server.requestCount("/new/story.html"), 1);
}

// Publishers' redirects are followed up to five hops, and never from https down to http.
TEST_F(ClientReaderTest, FollowsAtMostFiveRedirectsAndNeverFromHttpsToHttp) {
    // Registers `hops` redirects that end in the article and returns the first path. With 5 hops,
    // /five0 leads over /five1 to /five4 and on to the page at /five5.
    const auto chain = [this](const std::string& name, int hops) {
        for (int hop = 0; hop < hops; ++hop)
            server.route("/" + name + std::to_string(hop),
                         {302, {{"Location", "/" + name + std::to_string(hop + 1)}}, ""});
        server.route("/" + name + std::to_string(hops), HttpRoute::html(articleHtml));
        return "/" + name + "0";
    };
    EXPECT_TRUE(read(chain("five", 5)));
    EXPECT_FALSE(read(chain("six", 6)));
    // The fifth redirect leads to /six5, whose own redirect would be the sixth, so the page behind
    // it is never asked for.
    EXPECT_EQ(server.requestCount("/six6"), 0);

    LoopbackCertificate certificate;
    certificate.trust();
    LocalHttpServer secure(certificate);
    secure.route("/to-https", {301, {{"Location", secure.url("/story.html").toStdString()}}, ""});
    secure.route("/story.html", HttpRoute::html(articleHtml));
    secure.route("/to-http", {301, {{"Location", server.url("/plain.html").toStdString()}}, ""});
    server.route("/plain.html", HttpRoute::html(articleHtml));
    // This success shows that the client accepts the secure server's certificate. Without it, the
    // refusal below could come from a failed handshake rather than from the step down to http.
    EXPECT_TRUE(readUrl(secure.url("/to-https")));
    EXPECT_FALSE(readUrl(secure.url("/to-http")));
    EXPECT_EQ(server.requestCount("/plain.html"), 0);
}

// Grows the article to exactly `size` bytes with an HTML comment, which adds no text to extract.
// The 7 are the comment's own delimiters, four characters before the dashes and three after.
// `size` must be at least 7 more than the article's length, because the subtraction is unsigned
// and would wrap to a huge count.
std::string paddedTo(std::size_t size) {
    std::string body = articleHtml;
    body.insert(body.find("</body>"), "<!--" + std::string(size - body.size() - 7, '-') + "-->");
    return body;
}

TEST_F(ClientReaderTest, BodyCapIsInclusive) {
    server.route("/max", HttpRoute::html(paddedTo(ClientReader::maxBodyBytes)));
    server.route("/over", HttpRoute::html(paddedTo(ClientReader::maxBodyBytes + 1)));
    EXPECT_TRUE(read("/max"));
    EXPECT_FALSE(read("/over"));
}

TEST_F(ClientReaderTest, StopsReadingAnEndlessBodyAtTheCap) {
    // A type the reader takes for HTML and the test server sends uncompressed, so that the bytes it
    // counts are the bytes the client received.
    HttpRoute endless{200, {{"Content-Type", "application/x-html"}}, ""};
    // 1 GiB, far above the 64 MiB checked below; that margin leaves room for bytes the server had
    // already handed to the network when the client hung up.
    endless.streamedBytes = 1ull << 30;
    server.route("/endless", endless);
    EXPECT_FALSE(read("/endless"));
    // The client hung up soon after the cap instead of reading the whole gigabyte.
    EXPECT_LT(server.streamedBytesSent("/endless"), 64u << 20);
}

// The test server compresses HTML, and a body of spaces inflates a thousandfold: Qt gives up inflating
// it and reports the reply failed while the transfer goes on. The exchange ends there (or at the cap),
// not when the body or the time limit runs out.
TEST_F(ClientReaderTest, EndsAnEndlessCompressedBody) {
    HttpRoute endless = HttpRoute::html("");
    endless.streamedBytes = std::numeric_limits<std::uint64_t>::max();
    server.route("/inflating", endless);
    const NewsArticle article({.title = storyTitle, .original_url = server.url("/inflating")});
    const auto load = [](NewsArticle story) -> QCoro::Task<std::optional<ReaderResult>> {
        // Ten minutes, so that the reader's own time limit cannot be what ends this load. The
        // reader and the article copy live in the coroutine's frame and last until the load is
        // over.
        ClientReader reader(10min);
        auto extracting = reader.extract(story);
        co_return co_await std::move(extracting);
    };
    const auto result = runTask(load(article), 60'000);
    // Two layers: the outer value says that the task finished within runTask()'s limit, the inner
    // one, empty here, that no article came out of it.
    ASSERT_TRUE(result.value) << result.errorText().toStdString();
    EXPECT_FALSE(*result.value);
}

TEST_F(ClientReaderTest, TimeLimitCoversTheWholeExchange) {
    HttpRoute silent = HttpRoute::html(articleHtml);
    silent.delay = 10s;
    server.route("/silent", silent);
    EXPECT_FALSE(read("/silent", 300ms));

    // A body that keeps trickling in never goes quiet, yet the exchange still ends at the limit.
    HttpRoute trickle = HttpRoute::html("");
    // 200 bytes, one every 20 ms, take about 4 seconds; at the 300 ms limit only some 15 have gone
    // out. A timeout that restarted with each byte would let the whole body through.
    trickle.streamedBytes = 200;
    trickle.chunkBytes = 1;
    trickle.chunkInterval = 20ms;
    server.route("/trickle", trickle);
    EXPECT_FALSE(read("/trickle", 300ms));
    EXPECT_LT(server.streamedBytesSent("/trickle"), 200u);

    // The control: 300 ms are enough for a prompt answer, so the two refusals above come from the
    // slow servers and not from too tight a limit.
    server.route("/quick", HttpRoute::html(articleHtml));
    EXPECT_TRUE(read("/quick", 300ms));
}

TEST_F(ClientReaderTest, DecodesInTheDeclaredCharacterSet) {
    // "中文" in GBK, which is not valid UTF-8.
    const QByteArray body = QByteArray("<html><body><article><p>") + QByteArray::fromHex("D6D0CEC4") +
                            filler(200).toLatin1() + QByteArray("</p><p>") + filler(200).toLatin1() +
                            QByteArray("</p></article></body></html>");
    server.route("/gbk", {200, {{"Content-Type", "text/html; charset=GBK"}}, body.toStdString()});
    server.route("/gbk-as-utf8", {200, {{"Content-Type", "text/html; charset=utf-8"}}, body.toStdString()});
    const auto result = read("/gbk");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->text.startsWith(QStringLiteral("中文a")));
    // Same bytes, wrong label: D6 D0 is no valid UTF-8 sequence, and an English article has no
    // other character set to fall back to.
    EXPECT_FALSE(read("/gbk-as-utf8"));
    // The article's language reaches the decoder: for simplified Chinese, bytes that fail as UTF-8
    // are tried as GBK.
    EXPECT_TRUE(read("/gbk-as-utf8", ClientReader::defaultTimeLimit, QStringLiteral("zh-Hans")));
}

TEST_F(ClientReaderTest, DroppingTheReaderCancelsItsDownload) {
    HttpRoute slow = HttpRoute::html(articleHtml);
    slow.delay = 5s;
    server.route("/slow", slow);
    auto reader = std::make_unique<ClientReader>();
    bool done = false;
    std::optional<ReaderResult> result;
    const NewsArticle article({.title = storyTitle, .original_url = server.url("/slow")});
    // The captures are references held by the lambda object, not by the coroutine's frame, so
    // `load` must stay a named variable for as long as the task runs.
    auto load = [&]() -> QCoro::Task<> {
        auto extracting = reader->extract(article);
        result = co_await std::move(extracting);
        done = true;
    };
    auto task = load();
    // Gives up after 4 seconds, less than the route's 5 second delay. A load that ends within the
    // second wait was therefore ended by the cancellation, not by the server's answer.
    const auto waitFor = [](const std::function<bool()>& condition) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 4000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    waitFor([&] { return server.requestCount("/slow") > 0; });
    // Destroyed only once the server has seen the request, so that there is a running download to
    // cancel.
    reader.reset();
    // The awaiting coroutine resumes later, from the event loop; resuming it here would run the
    // caller's code while the reader is half destroyed.
    EXPECT_FALSE(done); // not from inside the destructor
    waitFor([&] { return done; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(result); // cancelled, not served after the delay
}

} // namespace
} // namespace halcyra::testing
