/*
 * Counts one use of a feature in the row for a day and region group. The counter name is checked
 * first, then the row is created if it is missing, then the chosen column is raised by one.
 */
#include "local_store/local_news_store.h"
#include "local_store/sql_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <array>

namespace halcyra {

void LocalNewsStore::recordAnalyticsCount(const QString& name, const QString& day,
                                          const QString& regionGroup) {
    // The counter name becomes part of the statement text, so it must be one of the fixed column names.
    static constexpr std::array<const char*, 5> counters = {"launch_count", "article_open_count",
                                                            "event_timeline_open_count", "search_use_count",
                                                            "translate_use_count"};
    const auto known = std::find_if(counters.begin(), counters.end(),
                                    [&](const char* counter) { return name == QLatin1String(counter); });
    if (known == counters.end())
        throw std::invalid_argument("Unknown usage counter: " + sqlText(name));
    // Takes the text from the fixed list, not from the argument, so only these five literals can
    // reach the statement.
    const std::string column = *known;

    // The update below changes nothing when no row matches, so the row has to exist first. OR
    // IGNORE leaves an existing row and its counts as they are.
    SQLite::Statement insert(
        db(), "INSERT OR IGNORE INTO news_analytics_local_region(day,region_group) VALUES(?,?)");
    insert.bind(1, sqlText(day));
    insert.bind(2, sqlText(regionGroup));
    insert.exec();

    SQLite::Statement update(db(), "UPDATE news_analytics_local_region SET " + column + "=" + column +
                                       "+1 WHERE day=? AND region_group=?");
    update.bind(1, sqlText(day));
    update.bind(2, sqlText(regionGroup));
    update.exec();
}

} // namespace halcyra
