#pragma once

#include <QString>

namespace halcyra {

// The outlined icon of a category id, as the ligature name of the icon font ("newspaper" for "top"
// and for any id that is not a category).
QString newsIcon(const QString& categoryId);

} // namespace halcyra
