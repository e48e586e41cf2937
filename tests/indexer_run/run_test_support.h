#pragma once

// A small web of publishers on 127.0.0.1 for the indexer's passes: feeds in several formats and the
// pages their stories link to, each long enough for the reader to make an article of it.

#include "indexer/sources/news_source.h"
#include "indexer/sources/sources_file.h"
#include "support/local_http_server.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halcyra::indexer::testing {

struct FeedStory {
    std::string path; // the story's page on the site, e.g. "/world/harbour.html"
    std::string title;
    int hoursOld = 1;
    std::string picture{}; // the path of its picture on the site, given as an image enclosure without a size
};

// A story page the reader turns into an article: a heading and a few paragraphs of plain prose.
inline std::string articlePage(const std::string& title) {
    std::string paragraphs;
    for (int p = 1; p <= 5; ++p)
        paragraphs += "<p>Paragraph " + std::to_string(p) +
                      " of the report. The harbour council met for "
                      "most of the evening and heard residents on the ferry timetable, the dredging of the "
                      "channel and the cost of the new sea wall, which engineers say must be finished before "
                      "the winter storms arrive on the coast.</p>";
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body><nav><a href=\"/\">Home</a></nav><main><article><h1>" + title + "</h1>" +
           paragraphs + "</article></main></body></html>";
}

inline std::string rfc822(int hoursOld) {
    return QDateTime::currentDateTimeUtc()
        .addSecs(-3600 * hoursOld)
        .toString(QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toStdString();
}

inline std::string rssFeed(const std::string& site, const std::vector<FeedStory>& stories) {
    std::string items;
    for (const FeedStory& story : stories)
        items += "<item><title>" + story.title + "</title><link>" + site + story.path + "</link><pubDate>" +
                 rfc822(story.hoursOld) + "</pubDate><description>About " + story.title + "</description>" +
                 (story.picture.empty()
                      ? std::string()
                      : "<enclosure url=\"" + site + story.picture + "\" type=\"image/png\" length=\"0\"/>") +
                 "</item>";
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Harbour Post</title><link>" + site +
           "/</link><language>en-us</language>" + items + "</channel></rss>";
}

inline std::string atomFeed(const std::string& site, const std::vector<FeedStory>& stories) {
    std::string entries;
    for (const FeedStory& story : stories)
        entries += "<entry><title>" + story.title + "</title><link href=\"" + site + story.path + "\"/><id>" +
                   site + story.path + "</id><updated>" +
                   QDateTime::currentDateTimeUtc()
                       .addSecs(-3600 * story.hoursOld)
                       .toString(Qt::ISODate)
                       .toStdString() +
                   "</updated></entry>";
    return "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\" "
           "xml:lang=\"en-GB\"><title>Tech "
           "Weekly</title><id>" +
           site + "/atom</id>" + entries + "</feed>";
}

inline halcyra::testing::HttpRoute feedRoute(std::string body, std::string etag = {}) {
    halcyra::testing::HttpRoute route{200, {{"Content-Type", "application/xml"}}, std::move(body)};
    if (!etag.empty())
        route.headers.emplace_back("ETag", etag);
    return route;
}

// Serves each story's page as an article.
inline void routePages(halcyra::testing::LocalHttpServer& site, const std::vector<FeedStory>& stories) {
    for (const FeedStory& story : stories)
        site.route(story.path, halcyra::testing::HttpRoute::html(articlePage(story.title)));
}

inline void writeSources(const QString& path, const std::vector<NewsSource>& sources) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writeSourcesFile(sources));
}

// The items of a published document, read as the client's JSON.
inline QJsonArray publishedItems(const QString& out, const QString& document) {
    QFile file(out + QStringLiteral("/news/global/") + document);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << document.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("items")).toArray();
}

inline QStringList titles(const QJsonArray& items) {
    QStringList list;
    for (const QJsonValue& item : items)
        list << item.toObject().value(QStringLiteral("title")).toString();
    return list;
}

} // namespace halcyra::indexer::testing
