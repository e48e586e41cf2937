#pragma once

#include <exception>

namespace halcyra {

// The one failure of MacCorvaneWebCore::open: the address was refused or the browser could not be
// reached. It carries nothing, so callers cannot tell the two apart.
class WebCoreUnavailable : public std::exception {
  public:
    const char* what() const noexcept override { return "The in-app browser is unavailable"; }
};

} // namespace halcyra
