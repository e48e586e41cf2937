#pragma once

#include <QString>

namespace halcyra {

// The catalogue key of the label of a timeline node's classification: official release, confirmed
// fact, analysis, awaiting confirmation, and "eventMediaReport" for every other value.
QString classificationLabelKey(const QString& classification);

// The catalogue key of the label of a timeline node's phase: first report, first and latest report,
// reported response, latest reporting, and "eventDevelopment" for every other value.
QString phaseLabelKey(const QString& phase);

// The line under a timeline's title: the title's source and `countsText` (the reports and key
// moments, from the catalogue) joined by " · ", or the counts alone when the source is empty.
QString timelineCountsLine(const QString& titleSource, const QString& countsText);

} // namespace halcyra
