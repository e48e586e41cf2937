#pragma once

// The small rules that label a moment of an event's timeline: whether a report is a reaction (a
// statement, a response) or an analysis (opinion, explainer), by cue words in its title or summary; the
// moment's phase from its place on the timeline; its classification from its reports.
//
// Cue words of languages written with spaces match whole words (case-folded, as eventTerms gives them);
// cues of Chinese, Japanese, Korean and Thai match anywhere in the text, since a word there is not
// always split out the same way. Never throws.

#include <QString>

namespace halcyra::indexer {

namespace event_phase {
inline const QString firstReport = QStringLiteral("first_report");
inline const QString latestStatus = QStringLiteral("latest_status");
inline const QString firstAndLatest = QStringLiteral("first_and_latest");
inline const QString responseReport = QStringLiteral("response_report");
inline const QString development = QStringLiteral("development");
} // namespace event_phase

namespace event_classification {
inline const QString officialRelease = QStringLiteral("official_release");
inline const QString analysis = QStringLiteral("analysis");
inline const QString mediaReport = QStringLiteral("media_report");
} // namespace event_classification

// A report that tells what someone said in answer: "statement", "responds", "says", 回应, 声明, ตอบโต้ ...
bool isReaction(const QString& text, const QString& language);

// A report that explains or argues: "analysis", "opinion", "explainer", "why", 分析, 评论, วิเคราะห์ ...
bool isAnalysis(const QString& text, const QString& language);

// The phase of the moment at `index` of `count` (time order). The first and last moments keep their
// place even when they are reactions; between them a moment of reactions is a response.
QString momentPhase(int index, int count, bool reaction);

// official_release when a report of the moment comes from an official source, analysis when most of
// its reports are analyses, media_report otherwise.
QString momentClassification(bool anyOfficial, int analyses, int reports);

} // namespace halcyra::indexer
