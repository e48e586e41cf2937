#pragma once

// What halcyra-indexer's exit code tells.

namespace halcyra::indexer::exit_codes {

inline constexpr int ok = 0;
// A file could not be read, or it holds no feed.
inline constexpr int unreadable = 1;
// The command line is wrong.
inline constexpr int usage = 2;

} // namespace halcyra::indexer::exit_codes
