/*
 * Turns optional stored texts into typed settings, with a fallback for missing or unknown ones.
 */
#include "main/root_settings.h"

#include "l10n/app_locale.h"

namespace halcyra {

std::optional<QString> RootSettings::language(const std::optional<QString>& stored) {
    if (stored && isAppLocaleCode(*stored))
        return stored;
    return std::nullopt;
}

ThemeMode RootSettings::appearance(const std::optional<QString>& stored) {
    if (stored == u"light")
        return ThemeMode::light;
    if (stored == u"dark")
        return ThemeMode::dark;
    return ThemeMode::system;
}

bool RootSettings::personalized(const std::optional<QString>& stored) {
    // An empty optional differs from any text, so a missing row counts as on.
    return stored != u"off";
}

} // namespace halcyra
