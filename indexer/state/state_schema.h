#pragma once

// The tables of the indexer's state database and the ladder that brings a file of any older version to the
// current one. Each step runs in its own transaction together with the user_version it reaches, so an
// interrupted upgrade leaves the file at the last version it completed.
//
// Failures: prepareStateSchema throws std::runtime_error when the file was written by a newer indexer (its
// tables may mean something this one does not know) and lets SQLite's own errors through.

#include <QString>
#include <SQLiteCpp/Database.h>

namespace halcyra::indexer {

inline constexpr int stateSchemaVersion = 2;

void prepareStateSchema(SQLite::Database& db, const QString& path);

} // namespace halcyra::indexer
