#pragma once

// Failures of the news data module are exceptions:
//  - NewsTypeError: a JSON value of the wrong type where a type is required;
//  - NewsFormatError: text that is not JSON, a date-time that does not parse, a document that fails
//    the payload check;
//  - NewsUnavailableError: no source (network, cache, bootstrap) has the requested document.
// what() carries the message shown to the screens ("No CDN index or saved index", ...).

#include <stdexcept>

namespace halcyra {

class NewsTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class NewsFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class NewsUnavailableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace halcyra
