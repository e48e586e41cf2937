#pragma once

// Failures of reading a stored reader result. Callers treat either one as a cache miss.

#include <stdexcept>

namespace halcyra {

// The stored text is not a reader result of the current format ("stale reader cache").
class ReaderFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A field of a stored reader result has the wrong JSON type.
class ReaderTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace halcyra
