#pragma once

#include <QString>

#include <optional>

namespace halcyra {

// The appearance setting: follow the desktop, or always light or dark.
enum class ThemeMode { system, light, dark };

// "system", "light" or "dark": the stored and the QML form.
QString themeModeName(ThemeMode mode);
// The mode a name stands for; none for any other text.
std::optional<ThemeMode> themeModeFromName(const QString& name);

} // namespace halcyra
