/*
 * Runs a real image cache against a loopback HTTP server and a temporary directory. The server's
 * request counts tell a new download from an answer out of the cache, and listings of the cache
 * folder show what was kept or removed. A restart is played by destroying one cache and opening
 * another on the same directory, so the first has to be gone before a test edits the index. Routes
 * are set up before the cache asks for them.
 */
#include "news_image_cache/news_image_cache.h"
#include "support/image_file.h"
#include "support/local_http_server.h"
#include "support/task_result.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace halcyra;
using namespace halcyra::testing;

namespace {

class NewsImageCacheTest : public ::testing::Test {
  protected:
    NewsImageCache::Settings settings() const {
        NewsImageCache::Settings s;
        s.rootDirectory = dir.path();
        return s;
    }

    // The header says image/png whatever the format is, so /b.jpg is measured although its type is
    // announced wrongly. Serving a path again replaces its earlier answer.
    void serveImage(const std::string& path, QSize size, const char* format = "PNG") {
        server.route(path, {200, {{"Content-Type", "image/png"}}, imageFile(size, format)});
    }
    QUrl url(const std::string& path) const { return QUrl(server.url(path)); }

    TaskResult<QSize> naturalSize(NewsImageCache& cache, const std::string& path) {
        return runTask(cache.naturalSize(url(path)));
    }

    QTemporaryDir dir;
    LocalHttpServer server;
};

} // namespace

TEST_F(NewsImageCacheTest, FetchesOnceKeepsOnDiskAndAcrossRuns) {
    serveImage("/a.png", {1200, 675});
    serveImage("/b.jpg", {640, 400}, "JPEG");
    {
        // The inner block ends this cache before the next one opens, so what the second knows can
        // come from the disk alone.
        NewsImageCache cache(settings());
        const auto first = naturalSize(cache, "/a.png");
        ASSERT_TRUE(first.succeeded()) << qPrintable(first.errorText());
        EXPECT_EQ(*first.value, QSize(1200, 675));
        EXPECT_EQ(*naturalSize(cache, "/a.png").value, QSize(1200, 675));
        EXPECT_EQ(*naturalSize(cache, "/b.jpg").value, QSize(640, 400));
        EXPECT_EQ(server.requestCount("/a.png"), 1);
        EXPECT_TRUE(QFile::exists(cache.folder()));
        EXPECT_TRUE(cache.folder().endsWith(u"/halcyra_news_images_v1"_qs));
    }
    // A later run finds both on disk through the index and asks the network for nothing.
    NewsImageCache again(settings());
    EXPECT_EQ(again.objectCount(), 2);
    EXPECT_TRUE(QFile::exists(again.indexPath()));
    EXPECT_EQ(*naturalSize(again, "/b.jpg").value, QSize(640, 400));
    // A height of 0 leaves the height to the picture's own proportions: 120 × 675 / 1200 = 67.5,
    // rounded up to 68.
    const auto decoded = runTask(again.image(url("/a.png"), QSize(120, 0), {}));
    ASSERT_TRUE(decoded.succeeded());
    EXPECT_EQ(decoded.value->size(), QSize(120, 68));
    EXPECT_EQ(server.totalRequests(), 2);
}

TEST_F(NewsImageCacheTest, RequestsForOneAddressShareOneDownload) {
    server.route(
        "/slow.png",
        {200, {{"Content-Type", "image/png"}}, imageFile({900, 500}), std::chrono::milliseconds(200)});
    NewsImageCache cache(settings());
    // Shared with the coroutines, so the vector stays alive even if a failed ASSERT ends the test
    // body early.
    auto results = std::make_shared<std::vector<QSize>>();
    // The lambda captures nothing: parameters are kept in the coroutine's frame, while captures
    // would die with the temporary lambda at the end of the statement, before the coroutine
    // resumes.
    for (int i = 0; i < 3; ++i)
        [](NewsImageCache& c, QUrl u, std::shared_ptr<std::vector<QSize>> into) -> QCoro::Task<> {
            // QCoro tasks start running when called, so all three requests are made before the
            // event loop turns.
            auto measuring = c.naturalSize(u);
            const QSize size = co_await std::move(measuring);
            into->push_back(size);
        }(cache, url("/slow.png"), results);
    ASSERT_TRUE(QTest::qWaitFor([&] { return results->size() == 3; }));
    EXPECT_EQ(*results, std::vector<QSize>(3, QSize(900, 500)));
    EXPECT_EQ(server.requestCount("/slow.png"), 1);
}

TEST_F(NewsImageCacheTest, FailuresDrawNothingAndAreNotRetriedAtOnce) {
    // Three kinds of failure: an error status, a body that is no image despite its header, and one
    // of 64 MiB against the 1 MiB limit set below.
    server.route("/missing.png", {404, {}, "no"});
    server.route("/text.png", {200, {{"Content-Type", "image/png"}}, "not an image at all"});
    server.route("/huge.png", {200, {{"Content-Type", "image/png"}}, {}, {}, 64u << 20, 64 * 1024});
    NewsImageCache::Settings s = settings();
    s.maxBodyBytes = 1 << 20;
    NewsImageCache cache(s);
    for (const char* path : {"/missing.png", "/text.png", "/huge.png"}) {
        const auto result = naturalSize(cache, path);
        EXPECT_FALSE(result.succeeded()) << path;
        EXPECT_TRUE(result.errorAs<NewsImageError>().has_value()) << path;
        EXPECT_FALSE(cache.holds(url(path))) << path;
        // Asked again at once: refused without a second request.
        EXPECT_FALSE(naturalSize(cache, path).succeeded()) << path;
        EXPECT_EQ(server.requestCount(path), 1) << path;
    }
    // The oversized body was cut off while it streamed, far short of its 64 MiB (what the server got
    // rid of includes the socket buffers on both sides).
    EXPECT_LT(server.streamedBytesSent("/huge.png"), std::uint64_t(32) << 20);
    EXPECT_TRUE(QDir(cache.folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    for (const char* address : {"", "ftp://127.0.0.1/a.png", "file:///etc/passwd", "https:///nohost.png"})
        EXPECT_FALSE(runTask(cache.naturalSize(QUrl(QString::fromUtf8(address)))).succeeded()) << address;
}

TEST_F(NewsImageCacheTest, FailedAddressIsFetchedAgainAfterTheBackoff) {
    server.route("/flaky.png", {503, {}, "busy"});
    NewsImageCache::Settings s = settings();
    // Without a backoff the second call may use the network at once, so no sleep is needed.
    s.failureBackoff = std::chrono::milliseconds(0);
    NewsImageCache cache(s);
    EXPECT_FALSE(naturalSize(cache, "/flaky.png").succeeded());
    serveImage("/flaky.png", {700, 400});
    EXPECT_EQ(*naturalSize(cache, "/flaky.png").value, QSize(700, 400));
    EXPECT_EQ(server.requestCount("/flaky.png"), 2);
}

TEST_F(NewsImageCacheTest, KeepsTheMostRecentlyUsedWithinTheObjectLimit) {
    NewsImageCache::Settings s = settings();
    s.maxObjects = 3;
    NewsImageCache cache(s);
    for (const char* path : {"/1.png", "/2.png", "/3.png", "/4.png"})
        serveImage(path, {10, 10});
    for (const char* path : {"/1.png", "/2.png", "/3.png"}) {
        ASSERT_TRUE(naturalSize(cache, path).succeeded());
        // Times of use are kept in milliseconds, so without the pause two uses could share one and
        // lose their order.
        QTest::qWait(5); // distinct times of use
    }
    ASSERT_TRUE(naturalSize(cache, "/1.png").succeeded()); // used again: now the newest
    QTest::qWait(5);
    // By last use the order is now /2.png, /3.png, /1.png, so /4.png pushes out /2.png although
    // /1.png was downloaded first.
    ASSERT_TRUE(naturalSize(cache, "/4.png").succeeded());
    EXPECT_EQ(cache.objectCount(), 3);
    EXPECT_FALSE(cache.holds(url("/2.png")));
    for (const char* path : {"/1.png", "/3.png", "/4.png"})
        EXPECT_TRUE(cache.holds(url(path))) << path;
    // An object's file must go together with its entry, or the folder would outgrow the limit.
    EXPECT_EQ(QDir(cache.folder()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(NewsImageCacheTest, RemovesStaleAndUnknownFilesWhenItOpens) {
    serveImage("/old.png", {10, 10});
    serveImage("/new.png", {10, 10});
    {
        // Destroyed at the end of the block, so this cache cannot write its index over the edit
        // below.
        NewsImageCache cache(settings());
        ASSERT_TRUE(naturalSize(cache, "/old.png").succeeded());
        ASSERT_TRUE(naturalSize(cache, "/new.png").succeeded());
    }
    // Age "/old.png" beyond the 14 days and leave a file the index does not know.
    QFile indexFile(dir.filePath(u"halcyra_news_images_v1.json"_qs));
    ASSERT_TRUE(indexFile.open(QIODevice::ReadOnly));
    nlohmann::json index = nlohmann::json::parse(indexFile.readAll().toStdString());
    indexFile.close();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // 14 days are 1,209,600,000 ms: /old.png ends up one second past that and the other ten
    // minutes short, which leaves time for the test itself to run. Addresses are matched by their
    // ending because the server's address comes before it.
    for (auto& object : index["objects"])
        if (object["url"].get<std::string>().ends_with("/old.png"))
            object["used"] = now - 1'209'601'000;
        else
            object["used"] = now - 1'209'000'000; // a few minutes short of 14 days
    ASSERT_TRUE(indexFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    indexFile.write(QByteArray::fromStdString(index.dump()));
    indexFile.close();
    // A file of the cache's own kind that the index does not know: a run ended before writing it.
    QFile stray(dir.filePath(u"halcyra_news_images_v1/"_qs + QString(40, u'a')));
    // An empty file is enough: its forty-letter name and its absence from the index mark it for
    // removal.
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    NewsImageCache cache(settings());
    // Nothing is asked first, so the clean-up must have happened in the constructor.
    EXPECT_FALSE(cache.holds(url("/old.png")));
    EXPECT_TRUE(cache.holds(url("/new.png")));
    EXPECT_EQ(QDir(cache.folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The cache deletes only what it made, and keeps its folders to the user alone. A file of another
// name and a link planted in its folder stay, and so does what the link points to; a cache folder that
// is itself a link to another folder is not used at all.
TEST_F(NewsImageCacheTest, DeletesOnlyWhatItMadeAndKeepsItsFoldersPrivate) {
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    serveImage("/a.png", {20, 10});
    QTemporaryDir outside;
    const QString precious = outside.filePath(u"precious"_qs);
    const auto write = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    };
    write(precious);
    const QString folder = dir.filePath(u"halcyra_news_images_v1"_qs);
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder exists beforehand with mode 0705, so the cache has to take rights away from a
    // folder it did not create.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    const QString planted = QDir(folder).filePath(QString(40, u'b'));
    // The name has the same shape as the stray file removed in the test above, so it is being a
    // link that must keep this one from deletion.
    ASSERT_TRUE(QFile::link(precious, planted));
    write(QDir(folder).filePath(u"notes.txt"_qs));
    {
        NewsImageCache cache(settings());
        ASSERT_TRUE(naturalSize(cache, "/a.png").succeeded());
        EXPECT_FALSE(QFileInfo(folder).permissions() & others);
        EXPECT_FALSE(QFileInfo(dir.path()).permissions() & others);
    }
    EXPECT_TRUE(QFile::exists(precious));
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(u"notes.txt"_qs)));

    // The folder replaced by a link to another folder: what is there stays, and nothing is added.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), folder));
    // This name would mark the file as a stray if the cache cleaned up through the link.
    write(outside.filePath(QString(40, u'c')));
    // Listed before the cache opens, since opening is when it removes files.
    const QStringList before = QDir(outside.path()).entryList(QDir::Files);
    NewsImageCache cache(settings());
    serveImage("/b.png", {20, 10});
    // With no folder of its own to use, the cache must fail the request and not write through the
    // link.
    EXPECT_FALSE(naturalSize(cache, "/b.png").succeeded());
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), before);
}

TEST_F(NewsImageCacheTest, UnreadableIndexStartsEmpty) {
    QDir(dir.path()).mkpath(u"halcyra_news_images_v1"_qs);
    QFile index(dir.filePath(u"halcyra_news_images_v1.json"_qs));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The array and the outer object are not closed, so the text does not parse; the address is a
    // number besides.
    index.write("{\"objects\": [{\"url\": 12}");
    index.close();
    NewsImageCache cache(settings());
    EXPECT_EQ(cache.objectCount(), 0);
    serveImage("/a.png", {20, 10});
    EXPECT_EQ(*naturalSize(cache, "/a.png").value, QSize(20, 10));
}

TEST_F(NewsImageCacheTest, DecodedImagesComeFromMemoryAtTheirOwnSize) {
    serveImage("/wide.png", {400, 200});
    NewsImageCache cache(settings());
    // Filling the square scales 400 × 200 by one half to 200 × 100 and cuts the width to 100;
    // fitting inside it, as below, scales by one quarter to 100 × 50.
    const auto crop = runTask(cache.image(url("/wide.png"), QSize(100, 100), {true, 0}));
    ASSERT_TRUE(crop.succeeded()) << qPrintable(crop.errorText());
    EXPECT_EQ(crop.value->size(), QSize(100, 100));
    const auto fit = runTask(cache.image(url("/wide.png"), QSize(100, 100), {false, 0}));
    EXPECT_EQ(fit.value->size(), QSize(100, 50));
    EXPECT_EQ(cache.decoded().count(), 2);
    // The same request again is the same pixels, without decoding anew.
    const auto again = runTask(cache.image(url("/wide.png"), QSize(100, 100), {true, 0}));
    // Copies of one Qt image share their cacheKey, while a second decoding would produce a new
    // one.
    EXPECT_EQ(again.value->cacheKey(), crop.value->cacheKey());
    EXPECT_EQ(server.requestCount("/wide.png"), 1);
}
