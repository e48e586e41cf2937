#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace halcyra::demo {

// Fills the placeholders of a demo document: "@ORIGIN@" becomes `origin`, "@T-<minutes>@" the UTC time
// that many minutes before `now` ("2026-03-07T08:15:00Z"). Works on the bytes of any ASCII-compatible
// character set; everything else is copied unchanged.
std::string fillPlaceholders(std::string_view text, std::string_view origin,
                             std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

} // namespace halcyra::demo
