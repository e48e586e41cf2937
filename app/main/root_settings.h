#pragma once

#include "main/theme_mode.h"

#include <QString>

#include <optional>

namespace halcyra {

// How the root reads its settings back from local_settings and what it writes. A missing row is none.
struct RootSettings {
    static inline const QString languageKey = QStringLiteral("language");
    static inline const QString appearanceKey = QStringLiteral("appearance");
    static inline const QString recommendationsKey = QStringLiteral("recommendations");
    static inline const QString contentLanguageKey = QStringLiteral("content_language");
    static inline const QString contentRegionKey = QStringLiteral("content_region");

    // One of the eight app locale codes, else none: the UI follows the system ("system" included).
    static std::optional<QString> language(const std::optional<QString>& stored);
    // "light" and "dark" as such, anything else system.
    static ThemeMode appearance(const std::optional<QString>& stored);
    // Personalization is off only for exactly "off".
    static bool personalized(const std::optional<QString>& stored);
    static QString contentLanguage(const std::optional<QString>& stored) {
        return stored.value_or(QStringLiteral("all"));
    }
    static QString contentRegion(const std::optional<QString>& stored) {
        return stored.value_or(QStringLiteral("global"));
    }

    // The stored forms: the code or "system"; the mode's name; "on" or "off".
    static QString languageValue(const std::optional<QString>& language) {
        return language.value_or(QStringLiteral("system"));
    }
    static QString appearanceValue(ThemeMode mode) { return themeModeName(mode); }
    static QString personalizedValue(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }
};

} // namespace halcyra
