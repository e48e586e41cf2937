#pragma once

#include <QString>

#include <optional>

namespace halcyra {

// The pixel width an image URL suggests, or 0 when it suggests none: 1800 for a path containing
// "mediumSquareAt3X", else an integer query parameter "width", else the digits of the first
// "w:NNN" or "/standard/NNN" (3 or 4 digits) in the path.
qint64 imageWidthHint(const std::optional<QString>& url);

} // namespace halcyra
