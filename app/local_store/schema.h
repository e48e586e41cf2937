#pragma once

// The database schema: the statement groups and the ladder that brings a database of any older
// version to the current one.

#include <SQLiteCpp/Database.h>

namespace halcyra::schema {

constexpr int currentVersion = 10;

// Creates every table and index of the current version on an empty database.
void create(SQLite::Database& db);

// Runs the upgrade steps that a database of `fromVersion` (1..9) needs to reach the current version.
void upgrade(SQLite::Database& db, int fromVersion);

// True when every table of the current version exists (used for files written by a newer program).
bool hasCurrentTables(SQLite::Database& db);

} // namespace halcyra::schema
