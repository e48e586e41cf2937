/*
 * Checks the rules behind the timeline as plain functions, without starting a window: which nodes
 * a condensed timeline keeps, which label a value gets, and how a width is divided. Most tests are
 * tables of inputs and expected results, and a failing row prints its name or value. Many rows sit
 * right at a limit, such as eight and nine nodes or 1199 and 1200 pixels, so moving a limit by one
 * shows up here.
 */
#include "event_timeline_screen/event_node_labels.h"
#include "event_timeline_screen/timeline_layout.h"
#include "event_timeline_screen/visible_nodes.h"
#include "timeline_fixtures.h"

#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;

namespace {

// `visible` holds positions in the full list, in rising order.
struct VisibleCase {
    const char* name;
    QList<NodeSpec> nodes;
    bool condensed;
    QList<int> visible;
};

// Starts from `count` plain nodes and replaces those at the given positions, which must be below
// `count`.
QList<NodeSpec> withChanges(int count, const QList<std::pair<int, NodeSpec>>& changes) {
    QList<NodeSpec> nodes(count);
    for (const auto& [position, spec] : changes)
        nodes[position] = spec;
    return nodes;
}

} // namespace

TEST(VisibleNodes, KeyMomentsOfLongTimelinesOnly) {
    const NodeSpec media{.classification = QStringLiteral("media_report")};
    const NodeSpec otherClassification{.classification = QStringLiteral("rumour")};
    // A condensed timeline keeps eight nodes, two places being held for the first and the last.
    // With nine equal nodes that leaves six places for positions 1 to 6, so 7 drops out. If 7 is a
    // media report it outscores the rest and 6 drops out instead. In the last row, 1 has no
    // sources and loses to 2 to 7, while 0 and 9 stay without any.
    const QList<VisibleCase> cases{
        {"no nodes", {}, true, {}},
        {"eight nodes stay whole", QList<NodeSpec>(8), true, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"nine nodes: the first eight win the ties, the last stays",
         QList<NodeSpec>(9),
         true,
         {0, 1, 2, 3, 4, 5, 6, 8}},
        {"the full timeline", QList<NodeSpec>(12), false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"sources and a reported response",
         withChanges(
             12,
             {{3, {.sources = 3}}, {7, {.sources = 3}}, {5, {.phase = QStringLiteral("response_report")}}}),
         true,
         {0, 1, 2, 3, 4, 5, 7, 11}},
        {"a media report scores more", withChanges(9, {{7, media}}), true, {0, 1, 2, 3, 4, 5, 7, 8}},
        {"another classification scores nothing more",
         withChanges(9, {{7, otherClassification}}),
         true,
         {0, 1, 2, 3, 4, 5, 6, 8}},
        {"the first and the last stay whatever they score",
         withChanges(10, {{0, {.sources = 0}}, {9, {.sources = 0}}, {1, {.sources = 0}}}),
         true,
         {0, 2, 3, 4, 5, 6, 7, 9}},
    };
    // The result is compared in order, so the kept nodes must come back by position and not by
    // score.
    for (const VisibleCase& c : cases)
        EXPECT_EQ(visibleNodes(timelineNodes(c.nodes), c.condensed), c.visible) << c.name;
}

TEST(VisibleNodes, ScoreOfAKeyMoment) {
    // The three totals fit 4 points a source, 5 for a reported response and 2 for a media report:
    // 3 × 4 = 12, 4 + 5 = 9 and 8 + 5 + 2 = 15.
    EXPECT_EQ(keyMomentScore(timelineNodes({{.sources = 3}})[0]), 12);
    EXPECT_EQ(keyMomentScore(timelineNodes({{.sources = 1, .phase = QStringLiteral("response_report")}})[0]),
              9);
    EXPECT_EQ(keyMomentScore(timelineNodes({{.sources = 2,
                                             .phase = QStringLiteral("response_report"),
                                             .classification = QStringLiteral("media_report")}})[0]),
              15);
}

TEST(EventNodeLabels, KnownValuesAndEverythingElse) {
    // Values must match exactly. "Analysis" with a capital falls back to the media report label,
    // just like an unknown, empty or "null" value.
    const QList<std::pair<QString, QString>> classifications{
        {"official_release", "eventOfficial"}, {"confirmed_fact", "eventConfirmed"},
        {"analysis", "eventAnalysis"},         {"awaiting_confirmation", "eventUnconfirmed"},
        {"media_report", "eventMediaReport"},  {"rumour", "eventMediaReport"},
        {"Analysis", "eventMediaReport"},      {"", "eventMediaReport"},
        {"null", "eventMediaReport"},
    };
    for (const auto& [value, key] : classifications)
        EXPECT_EQ(classificationLabelKey(value), key) << qPrintable(value);

    // Nothing is trimmed: "latest_status " with its trailing space is unknown and gets the
    // development label.
    const QList<std::pair<QString, QString>> phases{
        {"first_report", "eventFirstReport"},
        {"first_and_latest", "eventFirstLatest"},
        {"response_report", "eventResponse"},
        {"latest_status", "eventLatestStatus"},
        {"development", "eventDevelopment"},
        {"latest_status ", "eventDevelopment"},
        {"", "eventDevelopment"},
        {"null", "eventDevelopment"},
    };
    for (const auto& [value, key] : phases)
        EXPECT_EQ(phaseLabelKey(value), key) << qPrintable(value);
}

TEST(EventNodeLabels, CountsLineNamesTheTitlesSourceWhenThereIsOne) {
    // The separator belongs to the source name, so without a name the line must not begin with a
    // dot.
    EXPECT_EQ(timelineCountsLine(u"Harbour Post"_qs, u"12 reports · 5 key moments"_qs),
              u"Harbour Post · 12 reports · 5 key moments"_qs);
    EXPECT_EQ(timelineCountsLine(QString(), u"12 reports · 5 key moments"_qs),
              u"12 reports · 5 key moments"_qs);
}

TEST(TimelineLayout, WideFrom1200ElseOneColumnOfAtMost820) {
    struct Case {
        double width;
        TimelineLayout layout;
    };
    // In the wide layout one pixel is set aside and the rest is split 5 to 6: 1200 leaves 1199,
    // which is 545 + 654, and 2201 leaves 2200, which is 1000 + 1200. Below 1200 the single column
    // follows the width up to 820. The larger title starts at 600. A field left out of a row is
    // expected to keep the default of TimelineLayout.
    const QList<Case> cases{
        {0, {.wide = false, .columnWidth = 0, .titleSize = 29}},
        {599, {.wide = false, .columnWidth = 599, .titleSize = 29}},
        {600, {.wide = false, .columnWidth = 600, .titleSize = 36}},
        {820, {.wide = false, .columnWidth = 820, .titleSize = 36}},
        {821, {.wide = false, .columnWidth = 820, .titleSize = 36}},
        {1199, {.wide = false, .columnWidth = 820, .titleSize = 36}},
        {1200, {.wide = true, .listWidth = 545, .detailWidth = 654, .titleSize = 36}},
        {2201, {.wide = true, .listWidth = 1000, .detailWidth = 1200, .titleSize = 36}},
    };
    for (const Case& c : cases) {
        const TimelineLayout layout = TimelineLayout::of(c.width);
        EXPECT_EQ(layout.wide, c.layout.wide) << c.width;
        EXPECT_DOUBLE_EQ(layout.listWidth, c.layout.listWidth) << c.width;
        EXPECT_DOUBLE_EQ(layout.detailWidth, c.layout.detailWidth) << c.width;
        EXPECT_DOUBLE_EQ(layout.columnWidth, c.layout.columnWidth) << c.width;
        EXPECT_EQ(layout.titleSize, c.layout.titleSize) << c.width;
    }
}
