#pragma once

// The body halcyra-crash-writer stores under each cache key or id, so that a reader of the file can tell
// a whole row from a torn one.

#include <QString>

namespace halcyra {

inline QString crashBody(const QString& id, qint64 number) {
    // Sizes vary so that the byte budgets come into play as well as the row counts.
    return QStringLiteral("{\"id\":\"%1\",\"text\":\"%2\"}").arg(id, QString(int(number % 7) * 3000, u'x'));
}

} // namespace halcyra
