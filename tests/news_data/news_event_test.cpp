/*
 * Tests the decoding of a news event with its nodes and their source articles. The helpers build
 * one valid event from the inside out, and decode sends it as text through simdjson into
 * NewsEvent::fromJson together with a chosen current time. Tests alter the JSON before decoding to
 * reach one rule at a time. The current time matters because ongoing depends on how old the last
 * update is, not on the flag alone.
 */
#include "news_data/news_data_error.h"
#include "news_data/news_event.h"

#include <simdjson.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace halcyra;
using nlohmann::json;

namespace {

// Fixed at eleven hours after the sample event's update, so that the event counts as ongoing
// whatever the real date is.
const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-07T12:00:00Z"), Qt::ISODate);

json source(const char* id) {
    return {{"article_id", id}, {"title", "Story"}, {"reader_ready", true}, {"country_or_region", "JP"}};
}

json node() {
    return {{"node_id", "n1"},
            {"headline", "Talks begin"},
            {"classification", "milestone"},
            {"phase", "start"},
            {"occurred_at", "2026-03-06T09:00:00Z"},
            {"sources", json::array({source("s1"), source("s2")})}};
}

// report_count has a fraction on purpose: 12.9 has to come out as 12.
json event() {
    return {{"event_id", "e1"},
            {"title", "Summit"},
            {"title_source", "Gipfel"},
            {"ongoing", true},
            {"started_at", "2026-03-01T00:00:00Z"},
            {"updated_at", "2026-03-07T01:00:00Z"},
            {"report_count", 12.9},
            {"node_count", 1},
            {"source_count", 5},
            {"overview_url", "https://x/overview"},
            {"nodes", json::array({node()})}};
}

// The parsed object points into memory of the parser, which therefore has to stay alive until
// fromJson has returned.
NewsEvent decode(const json& value, const QDateTime& at = now) {
    simdjson::dom::parser parser;
    return NewsEvent::fromJson(parser.parse(value.dump()).get_object().value(), at);
}

} // namespace

TEST(NewsEvent, ReadsEveryMember) {
    const NewsEvent e = decode(event());
    EXPECT_EQ(e.event_id(), "e1");
    EXPECT_EQ(e.title(), "Summit");
    EXPECT_EQ(e.title_source(), "Gipfel");
    // The sample has no overview keys, so both overview texts are borrowed from the title and its
    // source text.
    EXPECT_EQ(e.overview(), "Summit");
    EXPECT_EQ(e.overview_source(), "Gipfel");
    EXPECT_TRUE(e.ongoing());
    EXPECT_EQ(e.report_count(), 12);
    EXPECT_EQ(e.node_count(), 1);
    ASSERT_EQ(e.nodes().size(), 1);
    const EventNode& n = e.nodes().front();
    EXPECT_EQ(n.headline(), "Talks begin");
    EXPECT_EQ(n.classification(), "milestone");
    EXPECT_EQ(n.phase(), "start");
    EXPECT_EQ(n.occurred_at(), QDateTime::fromString(QStringLiteral("2026-03-06T09:00:00Z"), Qt::ISODate));
    EXPECT_EQ(n.occurred_at().timeSpec(), Qt::LocalTime);
    ASSERT_EQ(n.sources().size(), 2);
    EXPECT_EQ(n.sources()[1].article_id(), "s2");

    json withOverview = event();
    withOverview["overview"] = "Leaders meet";
    // A null overview_source falls back to title_source on its own, even though overview itself is
    // present.
    withOverview["overview_source"] = nullptr;
    EXPECT_EQ(decode(withOverview).overview(), "Leaders meet");
    EXPECT_EQ(decode(withOverview).overview_source(), "Gipfel");
}

TEST(NewsEvent, OngoingOnlyWithinThirtySixHoursOfTheUpdate) {
    const QDateTime updated = QDateTime::fromString(QStringLiteral("2026-03-07T01:00:00Z"), Qt::ISODate);
    const qint64 hour = 3'600'000;
    // The flag must be the JSON boolean true, and less than 36 hours may have passed since the
    // update: one millisecond short still counts, exactly 36 hours does not. An update that lies
    // in the future counts as recent.
    const struct {
        const char* name;
        json ongoing;
        qint64 sinceUpdateMillis;
        bool expected;
    } cases[] = {
        {"35 hours", true, 35 * hour, true},
        {"1 ms short of 36 hours", true, 36 * hour - 1, true},
        {"exactly 36 hours", true, 36 * hour, false},
        {"37 hours", true, 37 * hour, false},
        {"update in the future", true, -5 * hour, true},
        {"ongoing false", false, hour, false},
        {"ongoing as text", "true", hour, false},
        {"ongoing missing", nullptr, hour, false},
    };
    for (const auto& c : cases) {
        json e = event();
        e["ongoing"] = c.ongoing;
        EXPECT_EQ(decode(e, updated.addMSecs(c.sinceUpdateMillis)).ongoing(), c.expected) << c.name;
    }
    // The update is one microsecond after the full second, so 36 hours after that second only 36
    // hours less a microsecond have passed. Cutting the update to milliseconds would make it
    // exactly 36 hours and turn the result to false.
    json fineUpdate = event();
    fineUpdate["updated_at"] = "2026-03-07T01:00:00.000001Z";
    EXPECT_TRUE(decode(fineUpdate, updated.addMSecs(36 * hour)).ongoing()) << "microseconds count";
}

TEST(NewsEvent, MissingOrMistypedRequiredKeysFailTheEvent) {
    // Unlike an article's published_at, the times of an event and its nodes have no fallback. A
    // time that is missing, a number or unreadable is a NewsFormatError; a missing or mistyped
    // count or list is a NewsTypeError. A single bad node or source, down to the image size of an
    // article, fails the whole event.
    const struct {
        const char* name;
        std::function<void(json&)> change;
        bool formatError;
    } cases[] = {
        {"report_count missing", [](json& e) { e.erase("report_count"); }, false},
        {"report_count text", [](json& e) { e["report_count"] = "12"; }, false},
        {"node_count null", [](json& e) { e["node_count"] = nullptr; }, false},
        {"source_count missing", [](json& e) { e.erase("source_count"); }, false},
        {"nodes missing", [](json& e) { e.erase("nodes"); }, false},
        {"nodes an object", [](json& e) { e["nodes"] = json::object(); }, false},
        {"node not an object", [](json& e) { e["nodes"].push_back("n2"); }, false},
        {"sources missing", [](json& e) { e["nodes"][0].erase("sources"); }, false},
        {"source not an object", [](json& e) { e["nodes"][0]["sources"].push_back(3); }, false},
        {"source with a bad image size", [](json& e) { e["nodes"][0]["sources"][0]["image_width"] = "1"; },
         false},
        {"started_at unparseable", [](json& e) { e["started_at"] = "soon"; }, true},
        {"started_at missing", [](json& e) { e.erase("started_at"); }, true},
        {"updated_at empty", [](json& e) { e["updated_at"] = ""; }, true},
        {"updated_at a number", [](json& e) { e["updated_at"] = 1772845200; }, true},
        {"occurred_at unparseable", [](json& e) { e["nodes"][0]["occurred_at"] = "2026-02-30"; }, true},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one change never carries over into the next.
        json e = event();
        c.change(e);
        if (c.formatError)
            EXPECT_THROW(decode(e), NewsFormatError) << c.name;
        else
            EXPECT_THROW(decode(e), NewsTypeError) << c.name;
    }
}
