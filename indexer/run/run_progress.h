#pragma once

// What `run` prints as a pass goes: on a terminal a progress line (sources done of all, items, errors)
// that is redrawn in place, then a summary; with --json one line of JSON per source and one for the
// summary, for scripts; otherwise only the summary.

#include "indexer/run/run_pass.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace halcyra::indexer {

class RunProgress : public RunObserver {
  public:
    enum class Style { Terminal, Plain, Json };

    RunProgress(Style style, std::FILE* out, std::FILE* progress);

    void started(int sources) override;
    void sourceDone(const SourceReport& report) override;
    void admissionStarted(int pages) override;
    void pageAdmitted(const QString& url, bool ready) override;
    void finished(const RunSummary& summary) override;

  private:
    void redraw();

    Style style_;
    std::FILE* out_;
    std::FILE* progress_;
    int sources_ = 0;
    int sourcesDone_ = 0;
    int items_ = 0;
    int errors_ = 0;
    int pages_ = 0;
    int pagesDone_ = 0;
    std::vector<SourceReport> problems_;
};

// The JSON line of one source: {"type":"source","source_id","url","outcome","items","new_stories",
// "warnings","error","next_attempt_at","moved_to"}.
nlohmann::ordered_json sourceReportJson(const SourceReport& report);

// The summary for people, several lines, each ending with a newline.
QString runSummaryText(const RunSummary& summary, const std::vector<SourceReport>& problems);

} // namespace halcyra::indexer
