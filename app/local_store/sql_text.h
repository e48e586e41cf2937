#pragma once

// Conversions between Qt text and the UTF-8 text SQLite stores.

#include <QString>
#include <SQLiteCpp/Column.h>

#include <string>

namespace halcyra {

inline std::string sqlText(const QString& text) {
    return text.toStdString();
}

inline QString columnText(const SQLite::Column& column) {
    return QString::fromUtf8(static_cast<const char*>(column.getBlob()), column.getBytes());
}

// Milliseconds since the Unix epoch, from the system clock.
qint64 nowMillis();

} // namespace halcyra
