#pragma once

#include <QString>

namespace halcyra {

// The second, smaller text catalogue: texts of the personal center, the event screens and the
// shell's personal-center entry, by app locale code and key.
//
// Lookup: the dictionary of `localeCode`, or the "en" one when the code has none; the key's text
// there, or the "en" text when that dictionary lacks the key. The "en" dictionary has every key;
// an unknown key gives an empty text.
QString copyText(const QString& localeCode, const QString& key);

// Whether the dictionary of `localeCode` itself holds `key` (no fallback).
bool copyTableHas(const QString& localeCode, const QString& key);

} // namespace halcyra
