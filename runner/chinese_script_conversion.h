#pragma once

#include <QString>

namespace halcyra {

// Converts Chinese text to Traditional script when `target` is exactly "zh-Hant", else to Simplified,
// with ICU's transliterators "Hans-Hant" and "Hant-Hans" (no model needed). When the transform is
// not available or gives nothing, the text comes back unchanged.
QString convertChineseScript(const QString& text, const QString& target);

} // namespace halcyra
