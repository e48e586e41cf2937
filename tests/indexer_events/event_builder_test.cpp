// Grouping stories into events and the events index: a small hand-made set of reports in English,
// Chinese and Thai where the right grouping is plain, with happenings that share a place name; the
// timeline of an event; ids that last from one run to the next; the index as the client decodes it.

#include "indexer/events/cluster_command.h"
#include "indexer/events/event_builder.h"
#include "indexer/publish/document_tree.h"
#include "indexer/state/indexer_state.h"
#include "news_data/news_document.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace halcyra::indexer {
namespace {

const QDateTime start = QDateTime::fromString(QStringLiteral("2026-12-15T06:00:00Z"), Qt::ISODate);

struct Report {
    const char* id;
    const char* title;
    const char* source;
    double hours; // after `start`
    const char* language = "en";
    bool ready = true;
};

NewsArticle story(const Report& r) {
    const QString id = QString::fromLatin1(r.id);
    const QString source = QString::fromLatin1(r.source);
    return NewsArticle({.article_id = id,
                        .source_id = source,
                        .source_name = source + QStringLiteral(" Post"),
                        .title = QString::fromUtf8(r.title),
                        .original_url = QStringLiteral("https://%1.example/%2").arg(source, id),
                        .canonical_url = QStringLiteral("https://%1.example/%2").arg(source, id),
                        .language = QString::fromLatin1(r.language),
                        .category = QStringLiteral("world"),
                        .published_at = start.addSecs(qint64(r.hours * 3600)),
                        .reader_ready = r.ready});
}

std::vector<NewsArticle> stories(std::initializer_list<Report> reports) {
    std::vector<NewsArticle> out;
    for (const Report& r : reports)
        out.push_back(story(r));
    return out;
}

// Two happenings in Riverton (a flood, a cup final), two in Beijing, two in Chiang Mai, and stories
// of nothing in common.
const std::vector<NewsArticle> mixed = stories({
    {"flood1", "Flood waters swamp Riverton after levee breach", "wire", 0},
    {"flood2", "Riverton levee breach floods hundreds of homes", "courier", 1},
    {"flood3", "Levee breach in Riverton: residents evacuated as flood waters spread", "herald", 2},
    {"flood4", "Riverton mayor says levee repair will take weeks", "wire", 20},
    {"flood5", "Levee repair begins in Riverton as flood waters recede", "courier", 34},
    {"cup1", "Riverton Rovers win the cup final on penalties", "courier", 3},
    {"cup2", "Rovers beat Ashford on penalties to lift the cup", "herald", 4},
    {"cup3", "Cup final: Riverton Rovers triumph in penalty shootout", "gazette", 5},
    {"other1", "Central bank holds interest rates steady", "wire", 6},
    {"other2", "New phone model unveiled at a trade fair", "herald", 7},
    {"other3", "Wildfire season starts early in the south", "gazette", 8},
    {"rain1", "北京暴雨导致多条地铁线路停运", "xinwen", 1, "zh-Hans"},
    {"rain2", "暴雨袭击北京，地铁停运数小时", "ribao", 2, "zh-Hans"},
    {"rain3", "北京遭遇特大暴雨，地铁线路停运", "wanbao", 3, "zh-Hans"},
    {"run1", "北京马拉松周日开跑，三万人参赛", "xinwen", 4, "zh-Hans"},
    {"run2", "三万名选手参加北京马拉松", "ribao", 5, "zh-Hans"},
    {"run3", "北京马拉松鸣枪开跑，三万选手参赛", "wanbao", 6, "zh-Hans"},
    {"thflood1", "น้ำท่วมหนักในเชียงใหม่ ประชาชนอพยพ", "thai1", 1, "th"},
    {"thflood2", "เชียงใหม่น้ำท่วมหนัก ต้องอพยพประชาชนหลายพันคน", "thai2", 2, "th"},
    {"thflood3", "อพยพประชาชนหนีน้ำท่วมหนักเชียงใหม่", "thai3", 3, "th"},
    {"flower1", "เทศกาลดอกไม้เชียงใหม่เริ่มแล้ว", "thai1", 4, "th"},
    {"flower2", "นักท่องเที่ยวแห่ชมเทศกาลดอกไม้เชียงใหม่", "thai2", 5, "th"},
    {"flower3", "ขบวนรถบุปผชาติในเทศกาลดอกไม้เชียงใหม่", "thai3", 6, "th"},
});

std::set<std::set<QString>> grouping(const std::vector<EventRecord>& events) {
    std::set<std::set<QString>> out;
    for (const EventRecord& event : events)
        out.insert(std::set<QString>(event.articleIds.begin(), event.articleIds.end()));
    return out;
}

const EventRecord& eventWith(const std::vector<EventRecord>& events, const QString& article) {
    const auto found = std::find_if(events.begin(), events.end(), [&](const EventRecord& event) {
        return event.articleIds.contains(article);
    });
    EXPECT_NE(found, events.end()) << qPrintable(article);
    return *found;
}

TEST(EventBuilder, GroupsEachHappeningApartEvenWhereTheyShareAPlace) {
    const std::vector<EventRecord> events = buildEvents(mixed, {.now = start.addSecs(36 * 3600)});
    const std::set<std::set<QString>> expected = {
        {"flood1", "flood2", "flood3", "flood4", "flood5"},
        {"cup1", "cup2", "cup3"},
        {"rain1", "rain2", "rain3"},
        {"run1", "run2", "run3"},
        {"thflood1", "thflood2", "thflood3"},
        {"flower1", "flower2", "flower3"},
    };
    EXPECT_EQ(grouping(events), expected);
    for (const EventRecord& event : events)
        EXPECT_EQ(event.json["event_id"], event.eventId.toStdString());
    // Newest first.
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(), [](const EventRecord& a, const EventRecord& b) {
        return a.updatedAt > b.updatedAt;
    }));
}

TEST(EventBuilder, AnEventNeedsThreeReportsFromTwoSources) {
    const std::vector<EventRecord> oneSource =
        buildEvents(stories({{"a", "Riverton levee breach floods homes", "wire", 0},
                             {"b", "Levee breach floods Riverton homes", "wire", 1},
                             {"c", "Riverton homes flooded after levee breach", "wire", 2},
                             {"d", "Central bank holds interest rates steady", "herald", 3},
                             {"e", "Wildfire season starts early", "courier", 4}}),
                    {.now = start});
    EXPECT_TRUE(oneSource.empty());
    const std::vector<EventRecord> twoReports =
        buildEvents(stories({{"a", "Riverton levee breach floods homes", "wire", 0},
                             {"b", "Levee breach floods Riverton homes", "herald", 1},
                             {"d", "Central bank holds interest rates steady", "herald", 3},
                             {"e", "Wildfire season starts early", "courier", 4}}),
                    {.now = start});
    EXPECT_TRUE(twoReports.empty());
}

TEST(EventBuilder, TheTimelineOfAnEvent) {
    EventOptions options{.now = start.addSecs(36 * 3600), .officialSources = {QStringLiteral("gazette")}};
    const std::vector<EventRecord> events = buildEvents(mixed, options);
    const nlohmann::ordered_json& flood = eventWith(events, "flood1").json;
    EXPECT_EQ(flood["report_count"], 5);
    EXPECT_EQ(flood["source_count"], 3);
    EXPECT_EQ(flood["started_at"], "2026-12-15T06:00:00.000Z");
    EXPECT_EQ(flood["updated_at"], "2026-12-16T16:00:00.000Z");
    EXPECT_EQ(flood["ongoing"], true);
    EXPECT_EQ(flood["title_source"].get<std::string>().ends_with(" Post"), true);
    // The breach, the mayor's answer, the repair.
    const auto& nodes = flood["nodes"];
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(flood["node_count"], 3);
    EXPECT_EQ(nodes[0]["phase"], "first_report");
    EXPECT_EQ(nodes[0]["occurred_at"], "2026-12-15T06:00:00.000Z");
    EXPECT_EQ(nodes[0]["sources"].size(), 3u);
    EXPECT_EQ(nodes[1]["phase"], "response_report");
    EXPECT_EQ(nodes[1]["headline"], "Riverton mayor says levee repair will take weeks");
    EXPECT_EQ(nodes[2]["phase"], "latest_status");
    for (const auto& node : nodes)
        EXPECT_EQ(node["classification"], "media_report");
    // A report of an official source makes its moment an official release.
    const nlohmann::ordered_json& cup = eventWith(events, "cup1").json;
    ASSERT_EQ(cup["nodes"].size(), 1u);
    EXPECT_EQ(cup["nodes"][0]["phase"], "first_and_latest");
    EXPECT_EQ(cup["nodes"][0]["classification"], "official_release");
    // Not ongoing once its last report is a day old.
    EXPECT_EQ(eventWith(buildEvents(mixed, {.now = start.addSecs(60 * 3600)}), "flood1").json["ongoing"],
              false);
}

TEST(EventBuilder, ReaderReadyStoriesComeFirstAndEventsWithoutAnyAreLeftOut) {
    std::vector<NewsArticle> some = mixed;
    for (NewsArticle& s : some) {
        NewsArticle::Fields fields = s.fields();
        fields.reader_ready =
            fields.article_id != QLatin1String("flood1") && !fields.article_id.startsWith("cup");
        s = NewsArticle(fields);
    }
    const std::vector<EventRecord> events = buildEvents(some, {.now = start, .needsReaderReady = true});
    EXPECT_FALSE(grouping(events).contains({"cup1", "cup2", "cup3"}));
    const auto& first = eventWith(events, "flood2").json["nodes"][0]["sources"];
    EXPECT_EQ(first.back()["article_id"], "flood1");
    EXPECT_EQ(first.front()["reader_ready"], true);
}

TEST(EventBuilder, AnEventKeepsItsIdFromOneRunToTheNext) {
    QTemporaryDir dir;
    IndexerState state(dir.filePath(QStringLiteral("state.sqlite")));
    const auto run = [&](const std::vector<NewsArticle>& window) {
        const std::vector<EventRecord> events = buildEvents(window, {.now = start}, state.eventIds());
        QHash<QString, QString> kept;
        for (const EventRecord& event : events)
            for (const QString& article : event.articleIds)
                kept.insert(article, event.eventId);
        state.keepEventIds(kept);
        return events;
    };
    const QString first = eventWith(run(mixed), "flood1").eventId;
    EXPECT_EQ(first, "ev-flood1");
    // The first report has left the window; a later one arrived. Same event, same id.
    std::vector<NewsArticle> later(mixed.begin() + 1, mixed.end());
    later.push_back(story({"flood6", "Riverton levee repair finished, flood waters gone", "herald", 50}));
    const std::vector<EventRecord> events = run(later);
    EXPECT_EQ(eventWith(events, "flood6").eventId, first);
    EXPECT_EQ(eventWith(events, "cup1").eventId, "ev-cup1");
}

TEST(EventBuilder, TheEventsIndexReadsBackWithTheClientsDecoder) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<NewsArticle> recent;
    for (const NewsArticle& s : mixed) {
        NewsArticle::Fields fields = s.fields();
        fields.published_at = now.addSecs(start.secsTo(s.published_at()) - 40 * 3600);
        recent.emplace_back(fields);
    }
    const std::vector<EventRecord> events = buildEvents(recent, {.now = now, .needsReaderReady = true});
    const std::vector<Document> documents =
        buildDocuments(recent, {.now = now, .generation = QStringLiteral("g1")}, events);
    EXPECT_NO_THROW(checkDocuments(documents));
    std::map<QString, QByteArray> byPath;
    for (const Document& document : documents)
        byPath[document.path] = document.body;

    const QList<NewsEvent> all =
        decodeEvents(byPath.at("news/global/events/all/latest.json"), "global", "global");
    EXPECT_EQ(all.size(), 6);
    const QList<NewsEvent> english =
        decodeEvents(byPath.at("news/global/events/en/latest.json"), "global", "global");
    ASSERT_EQ(english.size(), 2);
    // The flood has the latest report.
    EXPECT_EQ(english[0].event_id(), "ev-flood1");
    EXPECT_EQ(english[0].node_count(), 3);
    EXPECT_EQ(english[0].nodes().size(), 3);
    EXPECT_EQ(english[0].report_count(), 5);
    EXPECT_TRUE(english[0].ongoing());
    EXPECT_EQ(english[0].nodes()[0].sources().size(), 3);
    const QList<NewsEvent> chinese =
        decodeEvents(byPath.at("news/global/events/zh-Hans/latest.json"), "global", "global");
    EXPECT_EQ(chinese.size(), 2);
}

TEST(ClusterCommand, EachStoryWithItsEventThenTheEvents) {
    QByteArray input;
    for (const NewsArticle& s : mixed) {
        const nlohmann::json line{{"article_id", s.article_id().toStdString()},
                                  {"title", s.title().toStdString()},
                                  {"summary", ""},
                                  {"language", s.language().toStdString()},
                                  {"source_id", s.source_id().toStdString()},
                                  {"published_at", s.published_at().toMSecsSinceEpoch()}};
        input += QByteArray::fromStdString(line.dump()) + '\n';
    }
    const QList<QByteArray> lines = clusterStories(input, std::chrono::hours(72)).trimmed().split('\n');
    ASSERT_EQ(lines.size(), qsizetype(mixed.size() + 6));
    EXPECT_EQ(nlohmann::json::parse(lines[0].toStdString()),
              nlohmann::json::parse(R"({"article_id":"flood1","event_id":"ev-flood1"})"));
    EXPECT_TRUE(nlohmann::json::parse(lines[8].toStdString())["event_id"].is_null()); // other1
    EXPECT_EQ(nlohmann::json::parse(lines.back().toStdString())["report_count"], 3);
    // A one-hour window closes the flood before its later reports.
    const QByteArray narrow = clusterStories(input, std::chrono::hours(1));
    EXPECT_FALSE(narrow.contains("\"flood5\",\"event_id\":\"ev-flood1\""));
    EXPECT_THROW(clusterStories("{\"title\": 3}\n", std::chrono::hours(72)), std::runtime_error);
}

} // namespace
} // namespace halcyra::indexer
