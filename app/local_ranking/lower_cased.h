#pragma once

#include <QString>

namespace halcyra {

// The same text as text.toLower(). Qt looks every character up in the Unicode case tables; ASCII text
// needs no table, and text without capitals is returned as it is (shared, not copied).
QString lowerCased(const QString& text);

} // namespace halcyra
