// The rules that label the moments of an event: reaction and analysis cues in several languages, the
// phase from a moment's place, the classification from its reports.

#include "indexer/events/event_terms.h"
#include "indexer/events/report_cues.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

namespace halcyra::indexer {
namespace {

struct CueCase {
    const char* text;
    const char* language;
    bool reaction;
    bool analysis;
};

TEST(ReportCues, ReactionsAndAnalysesInEachLanguage) {
    const CueCase cases[] = {
        {"Minister responds to flood criticism", "en", true, false},
        {"Mayor says the levee will be repaired", "en", true, false},
        {"Company issues statement on data breach", "en", true, false},
        {"Analysis: why the levee failed", "en", false, true},
        {"Opinion: the city was not ready", "en", false, true},
        {"Flood waters reach the old town", "en", false, false},
        // A cue inside another word is no cue.
        {"Essays on the sayings of old sailors", "en", false, false},
        {"外交部回应美方指责", "zh-Hans", true, false},
        {"公司发表声明否认裁员", "zh-Hans", true, false},
        {"分析：房价为何持续下跌", "zh-Hans", false, true},
        {"北京地铁新线开通", "zh-Hans", false, false},
        {"รัฐบาลตอบโต้ข้อกล่าวหา", "th", true, false},
        {"วิเคราะห์เศรษฐกิจไทยปีหน้า", "th", false, true},
        {"정부, 비판에 반응", "ko", true, false},
        {"경제 분석: 금리 인상의 영향", "ko", false, true},
        {"首相がコメントを発表", "ja", true, false},
    };
    for (const CueCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(isReaction(text, QString::fromLatin1(c.language)), c.reaction) << c.text;
        EXPECT_EQ(isAnalysis(text, QString::fromLatin1(c.language)), c.analysis) << c.text;
    }
}

TEST(ReportCues, PhaseFromThePlaceOnTheTimeline) {
    struct Case {
        int index, count;
        bool reaction;
        QString phase;
    };
    const Case cases[] = {
        {0, 1, false, event_phase::firstAndLatest}, {0, 1, true, event_phase::firstAndLatest},
        {0, 3, true, event_phase::firstReport},     {2, 3, true, event_phase::latestStatus},
        {1, 3, true, event_phase::responseReport},  {1, 3, false, event_phase::development},
    };
    for (const Case& c : cases)
        EXPECT_EQ(momentPhase(c.index, c.count, c.reaction), c.phase) << c.index << " of " << c.count;
}

TEST(ReportCues, ClassificationFromTheReports) {
    struct Case {
        bool official;
        int analyses, reports;
        QString classification;
    };
    const Case cases[] = {
        {true, 3, 3, event_classification::officialRelease}, {false, 2, 3, event_classification::analysis},
        {false, 1, 2, event_classification::mediaReport},    {false, 0, 1, event_classification::mediaReport},
        {false, 0, 0, event_classification::mediaReport},
    };
    for (const Case& c : cases)
        EXPECT_EQ(momentClassification(c.official, c.analyses, c.reports), c.classification)
            << c.official << " " << c.analyses << "/" << c.reports;
}

TEST(EventTerms, WordsOfSpacedAndUnspacedScripts) {
    const auto texts = [](const std::vector<EventTerm>& terms) {
        QStringList out;
        for (const EventTerm& term : terms)
            out.append(term.text);
        return out;
    };
    // Function words go, possessives and plurals meet their base form, names and numbers are marked.
    const std::vector<EventTerm> english =
        eventTerms(QStringLiteral("The floods in Riverton's old town: 300 homes lost"), QStringLiteral("en"));
    EXPECT_EQ(texts(english), (QStringList{"flood", "riverton", "old", "town", "300", "home", "lost"}));
    EXPECT_TRUE(english[1].name);
    EXPECT_TRUE(english[4].number);
    EXPECT_FALSE(english[0].name);
    // In a title where every word is capitalised, a capital tells nothing.
    const std::vector<EventTerm> titleCase =
        eventTerms(QStringLiteral("Flood Hits Old Town Hard"), QStringLiteral("en"));
    EXPECT_TRUE(std::none_of(titleCase.begin(), titleCase.end(), [](const EventTerm& t) { return t.name; }));
    // Chinese and Thai come out as words, not one run of characters.
    EXPECT_GE(eventTerms(QStringLiteral("北京暴雨导致地铁停运"), QStringLiteral("zh-Hans")).size(), 3u);
    EXPECT_GE(eventTerms(QStringLiteral("น้ำท่วมหนักในเชียงใหม่"), QStringLiteral("th")).size(), 3u);
}

} // namespace
} // namespace halcyra::indexer
