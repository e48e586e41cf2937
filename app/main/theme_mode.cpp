#include "main/theme_mode.h"

namespace halcyra {

QString themeModeName(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

std::optional<ThemeMode> themeModeFromName(const QString& name) {
    for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark})
        if (themeModeName(mode) == name)
            return mode;
    return std::nullopt;
}

} // namespace halcyra
