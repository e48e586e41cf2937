#pragma once

// Parsing a feed either gives a ParsedFeed (possibly with warnings) or throws FeedError: the body is not a
// feed at all, or too little of it can be read to tell. The message says why, for people.

#include <QString>

#include <stdexcept>

namespace halcyra::indexer {

class FeedError : public std::runtime_error {
  public:
    explicit FeedError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace halcyra::indexer
