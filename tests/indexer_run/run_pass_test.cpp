// One pass after another over feeds on 127.0.0.1: what is published, what the next pass asks again,
// and how a failing or moved feed is handled without holding up the others.

#include "indexer/run/run_pass.h"
#include "run_test_support.h"
#include "support/task_result.h"

#include <QBuffer>
#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace halcyra;
using namespace halcyra::indexer;
using namespace halcyra::indexer::testing;
using halcyra::testing::HttpRoute;
using halcyra::testing::LocalHttpServer;
using halcyra::testing::runTask;

namespace {

// Makes a real PNG in memory, so the size the pass finds can be compared with the width and height
// given here. The buffer writes into bytes, which therefore has to outlive it.
std::string pngFile(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Keeps the last report of each source by its id. Tests use a new Recorder for each pass; with a
// shared one, the second pass would overwrite the reports of the first.
class Recorder : public RunObserver {
  public:
    std::map<QString, SourceReport> reports;
    void sourceDone(const SourceReport& report) override { reports[report.sourceId] = report; }
};

// The members depend on each other in their order: origin is made from site, and the paths in
// options from dir. Both passes of a test share options, so the second one starts from the state
// the first one stored.
class RunPassTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    LocalHttpServer site;
    std::string origin = site.url("").toStdString();
    // Neither path exists at the start. The pass has to create them, and a test can put something
    // else in the way first.
    RunOptions options{.outDir = dir.path() + QStringLiteral("/out"),
                       .statePath = dir.path() + QStringLiteral("/state.sqlite")};

    NewsSource source(const char* id, const std::string& path, const char* category) const {
        return NewsSource{.url = site.url(path),
                          .sourceId = QString::fromLatin1(id),
                          .countryOrRegion = QStringLiteral("GB"),
                          .category = QString::fromLatin1(category),
                          .sourceRole = QStringLiteral("CORE_NEWS")};
    }

    // One pass; its summary, with each source's report in `recorder`.
    RunSummary pass(std::vector<NewsSource> sources, Recorder& recorder) {
        auto result = runTask(runPass(std::move(sources), options, recorder), 60000);
        EXPECT_TRUE(result.succeeded()) << result.errorText().toStdString();
        // A pass that failed has no value. The empty summary lets the test go on to its own checks
        // without reading a value that is not there.
        return result.value.value_or(RunSummary{});
    }
};

// The first pass meets four stories in two working feeds, a broken feed and a story page that is
// gone. The second runs over the same state, and the request counts of the site show what was not
// asked again.
TEST_F(RunPassTest, PublishesStoriesThatOpenInTheReaderAndTheNextPassAsksOnlyWhatChanged) {
    const std::vector<FeedStory> news = {{"/harbour.html", "Harbour wall finished", 1, "/wall.png"},
                                         {"/ferry.html", "Ferry timetable changes", 2},
                                         {"/gone.html", "A page that is gone", 3}};
    const std::vector<FeedStory> tech = {{"/chips.html", "Chip plant opens", 4}};
    // The inner quotes belong to the value: an ETag is a quoted string in HTTP, and it has to come
    // back in the same form.
    site.route("/news.xml", feedRoute(rssFeed(origin, news), "\"v1\""));
    site.route("/tech.atom", feedRoute(atomFeed(origin, tech)));
    site.route("/broken.xml", {500, {}, "down"});
    // The page of news[2] is left out here, as it gets a 404 of its own on the next line.
    routePages(site, {news[0], news[1], tech[0]});
    site.route("/gone.html", {404, {}, "gone"});
    site.route("/wall.png", {200, {{"Content-Type", "image/png"}}, pngFile(64, 48)});
    const std::vector<NewsSource> sources = {source("harbour-post", "/news.xml", "world"),
                                             source("tech-weekly", "/tech.atom", "technology"),
                                             source("broken", "/broken.xml", "world")};

    Recorder first;
    const RunSummary one = pass(sources, first);
    EXPECT_EQ(one.read, 2);
    EXPECT_EQ(one.failed, 1);
    // Three stories from the news feed and one from the other. All four pages are checked, and
    // three are ready because /gone.html answers 404; that story counts as new but is not
    // published.
    EXPECT_EQ(one.newStories, 4);
    EXPECT_EQ(one.pagesChecked, 4);
    EXPECT_EQ(one.pagesReady, 3);
    ASSERT_TRUE(one.published) << one.publishError.toStdString();
    // Only the stories whose page the reader can show are published, newest first.
    EXPECT_EQ(titles(publishedItems(options.outDir, QStringLiteral("feeds/all/latest.json"))),
              (QStringList{"Harbour wall finished", "Ferry timetable changes", "Chip plant opens"}));
    EXPECT_EQ(titles(publishedItems(options.outDir, QStringLiteral("feeds/en/technology.json"))),
              QStringList{"Chip plant opens"});
    // The feed gave the picture without its size: it was read from the file's header.
    const QJsonObject harbour =
        publishedItems(options.outDir, QStringLiteral("feeds/all/latest.json"))[0].toObject();
    EXPECT_EQ(harbour.value("image_width").toInt(), 64);
    EXPECT_EQ(harbour.value("image_height").toInt(), 48);
    // Of the four stories, the harbour one alone has a picture.
    EXPECT_EQ(one.picturesMeasured, 1);
    const SourceReport& broken = first.reports.at(QStringLiteral("broken"));
    EXPECT_EQ(broken.outcome, SourceReport::Outcome::Failed);
    EXPECT_TRUE(broken.error.contains(QLatin1String("500"))) << broken.error.toStdString();
    // The optional has to hold a value before it is dereferenced on the next line.
    ASSERT_TRUE(broken.nextAttemptAt);
    EXPECT_GT(*broken.nextAttemptAt, QDateTime::currentDateTimeUtc());

    // Second pass: the feed that sent an ETag is asked with it, the failing one waits for its time, and
    // no page is read again.
    site.route("/news.xml", {304, {{"ETag", "\"v1\""}}, ""});
    Recorder second;
    const RunSummary two = pass(sources, second);
    EXPECT_EQ(second.reports.at(QStringLiteral("harbour-post")).outcome, SourceReport::Outcome::Unchanged);
    EXPECT_EQ(site.lastRequestHeaders("/news.xml").find("If-None-Match")->second, "\"v1\"");
    EXPECT_EQ(second.reports.at(QStringLiteral("broken")).outcome, SourceReport::Outcome::BackedOff);
    // The one request is that of the first pass: a feed whose time has not come is not contacted
    // at all.
    EXPECT_EQ(site.requestCount("/broken.xml"), 1);
    // This covers the page that was gone as well: its 404 is remembered and it is not tried again
    // straight away.
    EXPECT_EQ(two.pagesChecked, 0);
    EXPECT_EQ(site.requestCount("/wall.png"), 1) << "a picture is measured once";
    EXPECT_EQ(site.requestCount("/harbour.html"), 1);
    ASSERT_TRUE(two.published) << two.publishError.toStdString();
    // The 304 brought no stories, so the two of harbour-post come from the stored state. An
    // unchanged feed must not empty the publication.
    EXPECT_EQ(two.stories, 3);
    EXPECT_EQ(titles(publishedItems(options.outDir, QStringLiteral("feeds/all/latest.json"))).size(), 3);
}

// 301 means moved for good, so the new address has to be stored and used from then on, not just
// followed once.
TEST_F(RunPassTest, AFeedThatMovedForGoodIsReadFromItsNewAddress) {
    const std::vector<FeedStory> news = {{"/moved-story.html", "Story of a moved feed", 1}};
    site.route("/old.xml", {301, {{"Location", site.url("/new.xml").toStdString()}}, ""});
    site.route("/new.xml", feedRoute(rssFeed(origin, news)));
    routePages(site, news);
    // With no admissions the story pages are left alone. The test is about the feed's two
    // addresses, and the last check makes sure that 0 really means none.
    options.admissionsPerRun = 0;
    const std::vector<NewsSource> sources = {source("moved", "/old.xml", "world")};

    Recorder first;
    pass(sources, first);
    EXPECT_EQ(first.reports.at(QStringLiteral("moved")).movedTo, site.url("/new.xml"));
    Recorder second;
    pass(sources, second);
    EXPECT_EQ(second.reports.at(QStringLiteral("moved")).url, site.url("/new.xml"));
    // The first pass asks the old address and is sent on to the new one; the second goes straight
    // to the new one. That makes one request to the old and two to the new.
    EXPECT_EQ(site.requestCount("/old.xml"), 1);
    EXPECT_EQ(site.requestCount("/new.xml"), 2);
    EXPECT_EQ(site.requestCount("/moved-story.html"), 0) << "no reader admission was asked for";
}

TEST_F(RunPassTest, AFolderThatCannotBePublishedIsReportedAndTheStoriesAreKept) {
    const std::vector<FeedStory> news = {{"/kept.html", "A story kept for later", 1}};
    site.route("/news.xml", feedRoute(rssFeed(origin, news)));
    routePages(site, news);
    // The output path is taken by a plain file, so no folder can be made there. The state lies
    // beside it and not inside, so it can still be written.
    QFile blocker(options.outDir);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the folder should be";
    blocker.close();

    Recorder first;
    // The pass itself succeeds, as pass() checks: a failed publication is told in the summary, and
    // the story has already been taken in and counted.
    const RunSummary one = pass({source("harbour-post", "/news.xml", "world")}, first);
    EXPECT_FALSE(one.published);
    EXPECT_FALSE(one.publishError.isEmpty());
    EXPECT_EQ(one.newStories, 1);

    // Between the two passes nothing but this file changes, so the publication now goes through
    // for that reason alone.
    ASSERT_TRUE(QFile::remove(options.outDir));
    Recorder second;
    const RunSummary two = pass({source("harbour-post", "/news.xml", "world")}, second);
    ASSERT_TRUE(two.published) << two.publishError.toStdString();
    EXPECT_EQ(titles(publishedItems(options.outDir, QStringLiteral("feeds/all/latest.json"))),
              QStringList{"A story kept for later"});
}

} // namespace
