#pragma once

// Event ids that stay the same from one run to the next while the event lives. An event that holds
// reports an earlier run gave an id keeps the id most of those reports had (the largest event first,
// when one event has split in two); an event of new reports is named after its first report:
// "ev-" + its article_id. No two events get the same id. Never throws.

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace halcyra::indexer {

// `events`: the article ids of each event, first report first; `earlier`: article id -> event id, as
// kept from the last run.
std::vector<QString> assignEventIds(const std::vector<QStringList>& events,
                                    const QHash<QString, QString>& earlier);

} // namespace halcyra::indexer
