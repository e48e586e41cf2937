// FeedFetcher against real loopback servers: conditional requests, redirect chains, the statuses that are
// not a feed, and the limits of time and size.

#include "fetch_test_support.h"

#include "indexer/fetch/feed_fetcher.h"
#include "support/local_http_server.h"
#include "support/loopback_certificate.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

#include <optional>

namespace halcyra::indexer::testing {
namespace {

using halcyra::testing::HttpRoute;
using halcyra::testing::LocalHttpServer;
using halcyra::testing::LoopbackCertificate;
using halcyra::testing::runTask;
using Outcome = FeedResponse::Outcome;

const std::string rss = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Harbour</title>"
                        "<item><title>Ferry runs again</title></item></channel></rss>";

HttpRoute feedRoute(std::string body = rss) {
    return {200, {{"Content-Type", "application/rss+xml; charset=utf-8"}}, std::move(body)};
}

HttpRoute redirect(int status, std::string location) {
    return {status, {{"Location", std::move(location)}}, ""};
}

std::string header(const LocalHttpServer& server, const std::string& path, const std::string& name) {
    const auto headers = server.lastRequestHeaders(path);
    const auto found = headers.find(name);
    return found == headers.end() ? std::string("(none)") : found->second;
}

FeedResponse fetchWith(FeedFetcher& fetcher, const QString& url, QString etag = {},
                       QString lastModified = {}) {
    const FeedRequest request{QUrl(url), std::move(etag), std::move(lastModified)};
    const auto fetched = runTask(fetcher.fetch(request), 30000);
    EXPECT_TRUE(fetched.succeeded()) << url.toStdString() << ": " << fetched.errorText().toStdString();
    return fetched.value.value_or(FeedResponse{});
}

QString httpDate(const QDateTime& time) {
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
}

TEST(FeedFetcher, ReadsAFeedWithItsValidatorsAndNamesItself) {
    LocalHttpServer server;
    HttpRoute fresh = feedRoute();
    fresh.headers.push_back({"ETag", "\"v7\""});
    fresh.headers.push_back({"Last-Modified", "Fri, 18 Dec 2026 09:00:00 GMT"});
    server.route("/feed.xml", fresh);
    // Sent compressed whatever the request asked for, as some servers do.
    server.route("/packed.xml", {200,
                                 {{"Content-Type", "application/rss+xml"}, {"Content-Encoding", "gzip"}},
                                 gzipped(QByteArray::fromStdString(rss))});
    HostSlots hostSlots;
    FeedFetcher fetcher(hostSlots);

    const FeedResponse response = fetchWith(fetcher, server.url("/feed.xml"));
    EXPECT_EQ(response.outcome, Outcome::Fresh) << response.error.toStdString();
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.toStdString(), rss);
    EXPECT_EQ(response.contentType, QStringLiteral("application/rss+xml; charset=utf-8"));
    EXPECT_EQ(response.etag, QStringLiteral("\"v7\""));
    EXPECT_EQ(response.lastModified, QStringLiteral("Fri, 18 Dec 2026 09:00:00 GMT"));
    EXPECT_EQ(response.finalUrl, QUrl(server.url("/feed.xml")));
    EXPECT_FALSE(response.movedTo.has_value());
    EXPECT_FALSE(response.retryAfter.has_value());
    EXPECT_EQ(response.error, QString());
    EXPECT_EQ(header(server, "/feed.xml", "User-Agent").rfind("halcyra-indexer/", 0), 0u);
    const std::string accept = header(server, "/feed.xml", "Accept");
    for (const char* type : {"application/rss+xml", "application/atom+xml", "application/feed+json",
                             "application/json", "text/xml", "*/*;q=0.1"})
        EXPECT_NE(accept.find(type), std::string::npos) << type << " in " << accept;
    EXPECT_EQ(header(server, "/feed.xml", "If-None-Match"), "(none)");
    EXPECT_EQ(header(server, "/feed.xml", "If-Modified-Since"), "(none)");

    const FeedResponse packed = fetchWith(fetcher, server.url("/packed.xml"));
    EXPECT_EQ(packed.outcome, Outcome::Fresh) << packed.error.toStdString();
    EXPECT_EQ(packed.body.toStdString(), rss);
    EXPECT_NE(header(server, "/packed.xml", "Accept-Encoding").find("gzip"), std::string::npos);
}

TEST(FeedFetcher, AsksWithTheValidatorsAndReadsNotModified) {
    LocalHttpServer server;
    server.route("/same", {304, {}, ""});
    server.route("/renamed",
                 {304, {{"ETag", "\"v9\""}, {"Last-Modified", "Sat, 19 Dec 2026 10:00:00 GMT"}}, ""});
    server.route("/changed", feedRoute());
    HostSlots hostSlots;
    FeedFetcher fetcher(hostSlots);
    const QString date = QStringLiteral("Thu, 17 Dec 2026 08:00:00 GMT");
    struct Row {
        const char* name;
        std::string path;
        QString etag, lastModified;
        Outcome outcome;
        QString expectedEtag, expectedLastModified;
    };
    const Row rows[] = {
        {"an ETag", "/same", "\"v8\"", "", Outcome::NotModified, "\"v8\"", ""},
        {"a Last-Modified date", "/same", "", date, Outcome::NotModified, "", date},
        {"both", "/same", "\"v8\"", date, Outcome::NotModified, "\"v8\"", date},
        {"new validators in the 304", "/renamed", "\"v8\"", date, Outcome::NotModified, "\"v9\"",
         "Sat, 19 Dec 2026 10:00:00 GMT"},
        {"a changed feed answers 200", "/changed", "\"v8\"", date, Outcome::Fresh, "", ""},
    };
    for (const Row& row : rows) {
        const FeedResponse response = fetchWith(fetcher, server.url(row.path), row.etag, row.lastModified);
        EXPECT_EQ(response.outcome, row.outcome) << row.name << ": " << response.error.toStdString();
        EXPECT_EQ(response.etag, row.expectedEtag) << row.name;
        EXPECT_EQ(response.lastModified, row.expectedLastModified) << row.name;
        EXPECT_EQ(header(server, row.path, "If-None-Match"),
                  row.etag.isEmpty() ? "(none)" : row.etag.toStdString())
            << row.name;
        EXPECT_EQ(header(server, row.path, "If-Modified-Since"),
                  row.lastModified.isEmpty() ? "(none)" : row.lastModified.toStdString())
            << row.name;
        if (row.outcome == Outcome::NotModified) {
            EXPECT_TRUE(response.body.isEmpty()) << row.name;
            EXPECT_FALSE(response.contentType.has_value()) << row.name;
            EXPECT_EQ(response.status, 304) << row.name;
        }
    }
}

TEST(FeedFetcher, FollowsRedirectChainsAndTellsAPermanentMove) {
    LocalHttpServer server;
    server.route("/feed.xml", feedRoute());
    server.route("/moved", redirect(301, "/moved-again"));
    server.route("/moved-again", redirect(308, server.url("/feed.xml").toStdString()));
    server.route("/for-now", redirect(302, "feed.xml"));
    server.route("/see-other", redirect(303, "/feed.xml"));
    server.route("/mixed", redirect(301, "/mixed-temporary"));
    server.route("/mixed-temporary", redirect(307, "/feed.xml"));
    for (int hop = 0; hop < 6; ++hop) {
        // /five-0 takes five redirects to the feed, /six-0 six.
        server.route("/five-" + std::to_string(hop),
                     redirect(301, hop == 4 ? "/feed.xml" : "/five-" + std::to_string(hop + 1)));
        server.route("/six-" + std::to_string(hop),
                     redirect(301, hop == 5 ? "/feed.xml" : "/six-" + std::to_string(hop + 1)));
    }
    server.route("/moved-to-nothing", redirect(301, "/gone"));
    server.route("/gone", {410, {}, "gone"});
    server.route("/nowhere", {302, {}, ""});
    server.route("/to-ftp", redirect(302, "ftp://127.0.0.1/feed.xml"));
    server.route("/to-a-user", redirect(302, "http://reader:secret@127.0.0.1/feed.xml"));
    HostSlots hostSlots;
    FeedFetcher fetcher(hostSlots);
    const QString feed = server.url("/feed.xml");
    struct Row {
        const char* path;
        Outcome outcome;
        std::optional<QString> movedTo;
        QString finalUrl;
        const char* error; // part of the error
    };
    const Row rows[] = {
        {"/moved", Outcome::Fresh, feed, feed, ""},
        {"/for-now", Outcome::Fresh, std::nullopt, feed, ""},
        {"/see-other", Outcome::Fresh, std::nullopt, feed, ""},
        {"/mixed", Outcome::Fresh, std::nullopt, feed, ""},
        {"/five-0", Outcome::Fresh, feed, feed, ""},
        {"/six-0", Outcome::Failed, std::nullopt, server.url("/six-5"), "more than 5 redirects"},
        // The old address is gone for good even though the new one fails.
        {"/moved-to-nothing", Outcome::Failed, server.url("/gone"), server.url("/gone"), "HTTP 410"},
        {"/nowhere", Outcome::Failed, std::nullopt, server.url("/nowhere"), "without a Location"},
        {"/to-ftp", Outcome::Failed, std::nullopt, server.url("/to-ftp"), "only http and https"},
        {"/to-a-user", Outcome::Failed, std::nullopt, server.url("/to-a-user"), "user name or password"},
    };
    for (const Row& row : rows) {
        const FeedResponse response = fetchWith(fetcher, server.url(row.path));
        EXPECT_EQ(response.outcome, row.outcome) << row.path << ": " << response.error.toStdString();
        EXPECT_EQ(response.movedTo, row.movedTo ? std::optional<QUrl>(QUrl(*row.movedTo)) : std::nullopt)
            << row.path;
        EXPECT_EQ(response.finalUrl, QUrl(row.finalUrl)) << row.path;
        EXPECT_TRUE(response.error.contains(QLatin1String(row.error)))
            << row.path << ": " << response.error.toStdString();
        EXPECT_EQ(response.error.isEmpty(), row.outcome != Outcome::Failed) << row.path;
        EXPECT_FALSE(response.error.contains(QLatin1Char('\n'))) << row.path;
        if (row.outcome == Outcome::Fresh) {
            EXPECT_EQ(response.body.toStdString(), rss) << row.path;
        }
    }
    EXPECT_EQ(server.requestCount("/six-5"), 1);
}

TEST(FeedFetcher, RefusesAddressesAndRedirectsThatLowerTheSafety) {
    LoopbackCertificate certificate;
    certificate.trust();
    LocalHttpServer secure(certificate);
    LocalHttpServer plain;
    plain.route("/feed.xml", feedRoute());
    secure.route("/feed.xml", feedRoute());
    secure.route("/down", redirect(302, plain.url("/feed.xml").toStdString()));
    secure.route("/down-for-good", redirect(301, plain.url("/feed.xml").toStdString()));
    secure.route("/across", redirect(301, secure.url("/feed.xml").toStdString()));
    HostSlots hostSlots;
    FeedFetcher fetcher(hostSlots);
    struct Row {
        QString url;
        Outcome outcome;
        const char* error;
        bool moved = false;
    };
    const Row rows[] = {
        {secure.url("/feed.xml"), Outcome::Fresh, ""},
        {secure.url("/across"), Outcome::Fresh, "", true},
        {plain.url("/feed.xml"), Outcome::Fresh, ""},
        {secure.url("/down"), Outcome::Failed, "refused the redirect from https to http://127.0.0.1"},
        {secure.url("/down-for-good"), Outcome::Failed, "refused the redirect from https"},
        {"ftp://127.0.0.1/feed.xml", Outcome::Failed, "only http and https"},
        {"file:///etc/hostname", Outcome::Failed, "only http and https"},
        {"feed.xml", Outcome::Failed, "only http and https"},
        {"http:///feed.xml", Outcome::Failed, "no host"},
        {"http://reader:secret@127.0.0.1:" + QString::number(plain.port()) + "/feed.xml", Outcome::Failed,
         "user name or password"},
    };
    for (const Row& row : rows) {
        const FeedResponse response = fetchWith(fetcher, row.url);
        EXPECT_EQ(response.outcome, row.outcome)
            << row.url.toStdString() << ": " << response.error.toStdString();
        EXPECT_TRUE(response.error.contains(QLatin1String(row.error)))
            << row.url.toStdString() << ": " << response.error.toStdString();
        EXPECT_EQ(response.movedTo.has_value(), row.moved) << row.url.toStdString();
    }
    // Only the plain feed fetched directly reached the plain server.
    EXPECT_EQ(plain.requestCount("/feed.xml"), 1);
}

TEST(FeedFetcher, ReadsRetryAfterOfBusyServersAndFailsOtherStatuses) {
    LocalHttpServer server;
    const QDateTime inAnHour = QDateTime::currentDateTimeUtc().addSecs(3600);
    const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    struct Row {
        const char* name;
        HttpRoute route;
        std::optional<std::pair<qint64, qint64>> retryAfter; // the range of seconds expected
    };
    const Row rows[] = {
        {"429 in seconds", {429, {{"Retry-After", "120"}}, ""}, std::pair{120, 120}},
        {"429 with an HTTP date",
         {429, {{"Retry-After", httpDate(inAnHour).toStdString()}}, ""},
         std::pair{3500, 3600}},
        {"429 with a date gone by",
         {429, {{"Retry-After", httpDate(anHourAgo).toStdString()}}, ""},
         std::pair{0, 0}},
        {"503 in seconds", {503, {{"Retry-After", " 30 "}}, ""}, std::pair{30, 30}},
        {"503 without Retry-After", {503, {}, ""}, std::nullopt},
        {"503 with an unreadable Retry-After", {503, {{"Retry-After", "soon"}}, ""}, std::nullopt},
        {"500 is not asked for its Retry-After", {500, {{"Retry-After", "120"}}, ""}, std::nullopt},
        {"404", {404, {}, "not here"}, std::nullopt},
        {"204", {204, {}, ""}, std::nullopt},
        {"300", {300, {}, ""}, std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
        server.route("/" + std::to_string(i), rows[i].route);
    HostSlots hostSlots;
    FeedFetcher fetcher(hostSlots);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const FeedResponse response = fetchWith(fetcher, server.url("/" + std::to_string(i)));
        EXPECT_EQ(response.outcome, Outcome::Failed) << row.name;
        EXPECT_EQ(response.status, row.route.status) << row.name;
        EXPECT_EQ(response.error, QStringLiteral("the server answered HTTP %1").arg(row.route.status))
            << row.name;
        EXPECT_TRUE(response.body.isEmpty()) << row.name;
        ASSERT_EQ(response.retryAfter.has_value(), row.retryAfter.has_value()) << row.name;
        if (row.retryAfter) {
            EXPECT_GE(response.retryAfter->count(), row.retryAfter->first) << row.name;
            EXPECT_LE(response.retryAfter->count(), row.retryAfter->second) << row.name;
        }
    }
}

TEST(FeedFetcher, StopsAtTheTimeLimitAndTheBodyLimit) {
    LocalHttpServer server;
    HttpRoute slow = feedRoute();
    slow.delay = std::chrono::seconds(20);
    server.route("/slow", slow);
    HttpRoute trickling = feedRoute();
    trickling.streamedBytes = 1024 * 1024;
    trickling.chunkBytes = 1024;
    trickling.chunkInterval = std::chrono::milliseconds(50);
    server.route("/trickling", trickling);
    HttpRoute endless = feedRoute();
    endless.streamedBytes = 64 * 1024 * 1024;
    server.route("/endless", endless);
    server.route("/declared", {200, {{"Content-Type", "application/rss+xml"}}, std::string(300 * 1024, ' ')});
    server.route("/just-fits",
                 {200, {{"Content-Type", "application/rss+xml"}}, std::string(256 * 1024, ' ')});
    server.route("/slow-redirect", {302, {{"Location", "/slow"}}, ""});
    HostSlots hostSlots;
    FeedFetcher fetcher(hostSlots, FetchOptions{std::chrono::milliseconds(400), 256 * 1024});
    struct Row {
        const char* path;
        Outcome outcome;
        const char* error;
    };
    const Row rows[] = {
        {"/slow", Outcome::Failed, "no whole answer within 0.4 seconds"},
        {"/slow-redirect", Outcome::Failed, "no whole answer within 0.4 seconds"},
        {"/trickling", Outcome::Failed, "no whole answer within 0.4 seconds"},
        {"/endless", Outcome::Failed, "the feed is larger than the 262144 bytes read of it"},
        {"/declared", Outcome::Failed, "the feed is larger than the 262144 bytes read of it"},
        {"/just-fits", Outcome::Fresh, ""},
    };
    for (const Row& row : rows) {
        const FeedResponse response = fetchWith(fetcher, server.url(row.path));
        EXPECT_EQ(response.outcome, row.outcome) << row.path << ": " << response.error.toStdString();
        EXPECT_TRUE(response.error.contains(QLatin1String(row.error)))
            << row.path << ": " << response.error.toStdString();
        EXPECT_EQ(response.body.size(), row.outcome == Outcome::Fresh ? 256 * 1024 : 0) << row.path;
    }
    EXPECT_LT(server.streamedBytesSent("/endless"), 16u * 1024 * 1024);
}

TEST(FeedFetcher, ATransportFailureIsAFailedFetchWithoutStatus) {
    int port = 0;
    {
        LocalHttpServer gone;
        port = gone.port();
    }
    HostSlots hostSlots;
    FeedFetcher fetcher(hostSlots);
    const FeedResponse response =
        fetchWith(fetcher, QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(port));
    EXPECT_EQ(response.outcome, Outcome::Failed);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.isEmpty());
    EXPECT_FALSE(response.error.contains(QLatin1Char('\n')));
}

} // namespace
} // namespace halcyra::indexer::testing
