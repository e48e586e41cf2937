#include "settings_screen/settings_screen.h"

namespace halcyra {

SettingsScreen::SettingsScreen(Inputs inputs, QObject* parent) : QObject(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("Settings"));
}

SettingsScreen::~SettingsScreen() = default;

} // namespace halcyra
