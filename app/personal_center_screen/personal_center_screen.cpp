#include "personal_center_screen/personal_center_screen.h"

namespace halcyra {

PersonalCenterScreen::PersonalCenterScreen(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("Personal Center"));
}

PersonalCenterScreen::~PersonalCenterScreen() = default;

} // namespace halcyra
