/*
 * Maps a node's classification and phase strings to catalogue keys, and joins the line under the
 * timeline's title. The comparisons are exact and case-sensitive, and both lookups end in a
 * general key, so an unknown or empty value still gets a label.
 */
#include "event_timeline_screen/event_node_labels.h"

namespace halcyra {

QString classificationLabelKey(const QString& classification) {
    if (classification == u"official_release")
        return QStringLiteral("eventOfficial");
    if (classification == u"confirmed_fact")
        return QStringLiteral("eventConfirmed");
    if (classification == u"analysis")
        return QStringLiteral("eventAnalysis");
    if (classification == u"awaiting_confirmation")
        return QStringLiteral("eventUnconfirmed");
    // "media_report" needs no branch of its own, since it gets this key as the fallback.
    return QStringLiteral("eventMediaReport");
}

QString phaseLabelKey(const QString& phase) {
    if (phase == u"first_report")
        return QStringLiteral("eventFirstReport");
    if (phase == u"first_and_latest")
        return QStringLiteral("eventFirstLatest");
    if (phase == u"response_report")
        return QStringLiteral("eventResponse");
    if (phase == u"latest_status")
        return QStringLiteral("eventLatestStatus");
    return QStringLiteral("eventDevelopment");
}

QString timelineCountsLine(const QString& titleSource, const QString& countsText) {
    if (titleSource.isEmpty())
        return countsText;
    // The separator brings its own spaces, so it is added only when there is a source in front of
    // it.
    return titleSource + QStringLiteral(" \u00B7 ") + countsText;
}

} // namespace halcyra
