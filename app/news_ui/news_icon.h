#pragma once

#include <QString>

namespace halcyra {

// The outlined icon of a category id, as the ligature name of the icon font ("newspaper" for "top"
// and for any id that is not a category).
QString newsIcon(const QString& categoryId);

// The icon of a button that keeps a story or follows an event: the filled bookmark while `on`,
// else its outline.
QString bookmarkIcon(bool on);

// The icon of the focus-reading button: leave full screen while in focus mode, else enter it.
QString focusModeIcon(bool focusMode);

} // namespace halcyra
