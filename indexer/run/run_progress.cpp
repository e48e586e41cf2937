/*
 * Turns the events of a pass into output for a person or a program. RunProgress gathers counts and
 * noteworthy source reports as the pass calls it, and what it shows depends on its style: Terminal
 * redraws one live line, Json writes a line for each source and one for the summary, and Plain
 * stays silent until the end. Results go to one stream and the live line to another, so they can
 * be redirected apart. The free functions build the JSON and the closing text from the reports and
 * the summary.
 */
#include "indexer/run/run_progress.h"

#include <QLocale>

namespace halcyra::indexer {
namespace {

// These names are part of the JSON output, so changing one affects whatever reads it. The switch
// has no default, which lets compilers warn when a new outcome lacks a name.
const char* outcomeName(SourceReport::Outcome outcome) {
    switch (outcome) {
    case SourceReport::Outcome::Read:
        return "read";
    case SourceReport::Outcome::Unchanged:
        return "unchanged";
    case SourceReport::Outcome::BackedOff:
        return "backed_off";
    case SourceReport::Outcome::Failed:
        return "failed";
    }
    return "failed";
}

// Makes an absent value null in the JSON, rather than a string with nothing in it.
nlohmann::ordered_json textOrNull(const QString& text) {
    return text.isEmpty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text.toStdString());
}

// Converted to UTC first, so the text does not depend on the machine's time zone: 12:00 at +02:00
// is written as 10:00 with a Z.
QString isoTime(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODate);
}

// Two decimals: 1,572,864 bytes become "1.50 MiB".
QString mebibytes(qint64 bytes) {
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 2) + QStringLiteral(" MiB");
}

void write(std::FILE* file, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
    // Flushed each time, so a program reading through a pipe gets each JSON line as its source
    // ends, and the live line, which has no line break, shows at once.
    std::fflush(file);
}

} // namespace

nlohmann::ordered_json sourceReportJson(const SourceReport& report) {
    // Started as an array, so a source without warnings gives [] and not null.
    nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
    for (const QString& warning : report.warnings)
        warnings.push_back(warning.toStdString());
    // The ordered JSON type keeps the keys in the order written here.
    return {
        {"type", "source"},
        {"source_id", report.sourceId.toStdString()},
        {"url", report.url.toStdString()},
        {"outcome", outcomeName(report.outcome)},
        {"items", report.items},
        {"new_stories", report.newStories},
        {"warnings", warnings},
        {"error", textOrNull(report.error)},
        {"next_attempt_at", textOrNull(report.nextAttemptAt ? isoTime(*report.nextAttemptAt) : QString())},
        {"moved_to", textOrNull(report.movedTo)}};
}

// `problems` holds the reports sourceDone set aside. One of them can give several lines, since a
// move and warnings are listed whatever the outcome.
QString runSummaryText(const RunSummary& summary, const std::vector<SourceReport>& problems) {
    QString text = QStringLiteral("%1 sources: %2 read, %3 unchanged, %4 backed off, %5 failed; %6 items, "
                                  "%7 new stories\n")
                       .arg(summary.sources)
                       .arg(summary.read)
                       .arg(summary.unchanged)
                       .arg(summary.backedOff)
                       .arg(summary.failed)
                       .arg(summary.items)
                       .arg(summary.newStories);
    text +=
        QStringLiteral("reader admission: %1 pages checked, %2 open in reader mode; %3 pictures measured\n")
            .arg(summary.pagesChecked)
            .arg(summary.pagesReady)
            .arg(summary.picturesMeasured);
    for (const SourceReport& problem : problems) {
        // arg() with several strings fills their places in one go. In chained calls, a "%20"
        // inside an address could be taken for a place to fill by the call after it.
        if (problem.outcome == SourceReport::Outcome::Failed)
            text += QStringLiteral("  failed %1 (%2): %3; next try %4\n")
                        .arg(problem.sourceId, problem.url, problem.error,
                             problem.nextAttemptAt ? isoTime(*problem.nextAttemptAt)
                                                   : QStringLiteral("next run"));
        else if (problem.outcome == SourceReport::Outcome::BackedOff)
            text +=
                QStringLiteral("  backed off %1 until %2 (%3)\n")
                    .arg(problem.sourceId,
                         problem.nextAttemptAt ? isoTime(*problem.nextAttemptAt) : QString(), problem.error);
        // Not tied to failure: a feed that was read well from its new address is listed too.
        if (!problem.movedTo.isEmpty())
            text +=
                QStringLiteral("  moved %1: %2 is read from now on\n").arg(problem.sourceId, problem.movedTo);
        for (const QString& warning : problem.warnings)
            text += QStringLiteral("  warning %1: %2\n").arg(problem.sourceId, warning);
    }
    // The time is given in seconds with one decimal, so 12,340 ms shows as 12.3. Without a
    // publication, the reason takes the place of this line.
    if (summary.published)
        text += QStringLiteral("published %1: %2 stories in %3 documents (largest %4, %5), %6 earlier pages "
                               "kept; %7 s\n")
                    .arg(summary.published->generation)
                    .arg(summary.stories)
                    .arg(summary.published->documents)
                    .arg(summary.published->largestPath, mebibytes(summary.published->largestBytes))
                    .arg(summary.published->keptFromEarlier)
                    .arg(QString::number(double(summary.elapsedMs) / 1000.0, 'f', 1));
    else
        text += QStringLiteral("nothing published: %1\n").arg(summary.publishError);
    return text;
}

// Both streams stay the caller's: they are written to and flushed, never closed here.
RunProgress::RunProgress(Style style, std::FILE* out, std::FILE* progress)
    : style_(style), out_(out), progress_(progress) {}

void RunProgress::started(int sources) {
    sources_ = sources;
    redraw();
}

void RunProgress::sourceDone(const SourceReport& report) {
    ++sourcesDone_;
    items_ += report.items;
    errors_ += report.outcome == SourceReport::Outcome::Failed ? 1 : 0;
    // Sources that were read or unchanged with nothing to tell are left out, which keeps the
    // closing text short. The report is copied, since the reference is to a local of the step that
    // is ending.
    if (report.outcome == SourceReport::Outcome::Failed ||
        report.outcome == SourceReport::Outcome::BackedOff || !report.movedTo.isEmpty() ||
        !report.warnings.isEmpty())
        problems_.push_back(report);
    // Written as each source ends, so the lines come in order of completion, not in the order of
    // the sources file.
    if (style_ == Style::Json)
        write(out_, QString::fromStdString(sourceReportJson(report).dump()) + QLatin1Char('\n'));
    redraw();
}

void RunProgress::admissionStarted(int pages) {
    pages_ = pages;
    redraw();
}

void RunProgress::pageAdmitted(const QString&, bool) {
    // Counts checked pages whether admitted or refused, so the figure can reach the total given to
    // admissionStarted.
    ++pagesDone_;
    redraw();
}

void RunProgress::finished(const RunSummary& summary) {
    // Returns to the start of the line and clears it. The live line has no line break, so the
    // summary would otherwise follow on the same row.
    if (style_ == Style::Terminal)
        write(progress_, QStringLiteral("\r\033[K"));
    if (style_ == Style::Json) {
        nlohmann::ordered_json line = {{"type", "summary"},
                                       {"sources", summary.sources},
                                       {"read", summary.read},
                                       {"unchanged", summary.unchanged},
                                       {"backed_off", summary.backedOff},
                                       {"failed", summary.failed},
                                       {"items", summary.items},
                                       {"new_stories", summary.newStories},
                                       {"pages_checked", summary.pagesChecked},
                                       {"pages_ready", summary.pagesReady},
                                       {"pictures_measured", summary.picturesMeasured},
                                       {"stories", summary.stories},
                                       {"elapsed_ms", summary.elapsedMs}};
        // A reader of this line can tell the two cases apart by the keys: generation, documents
        // and largest_document_bytes on success, publish_error otherwise.
        if (summary.published) {
            line["generation"] = summary.published->generation.toStdString();
            line["documents"] = summary.published->documents;
            line["largest_document_bytes"] = summary.published->largestBytes;
        } else {
            line["publish_error"] = summary.publishError.toStdString();
        }
        write(out_, QString::fromStdString(line.dump()) + QLatin1Char('\n'));
        // Leaves before the text summary, so that stdout holds nothing but JSON lines in this
        // style.
        return;
    }
    write(out_, runSummaryText(summary, problems_));
}

// Called after each change of a count; in the other two styles it writes nothing.
void RunProgress::redraw() {
    if (style_ != Style::Terminal)
        return;
    // With 3 of 40 sources done this reads "sources 3/40 · items 120 · errors 1".
    QString line = QStringLiteral("sources %1/%2 · items %3 · errors %4")
                       .arg(sourcesDone_)
                       .arg(sources_)
                       .arg(items_)
                       .arg(errors_);
    // Shown once admission has started with at least one page; the check also keeps "0/0" off the
    // line.
    if (pages_ > 0)
        line += QStringLiteral(" · reader admission %1/%2").arg(pagesDone_).arg(pages_);
    // Clears the row before writing, so a shorter line leaves no remains of a longer one, and ends
    // without a line break so that the next call can overwrite it.
    write(progress_, QStringLiteral("\r\033[K") + line);
}

} // namespace halcyra::indexer
