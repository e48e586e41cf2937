#pragma once

// Scenes of the account and settings pages: the personal center signed out, at its second factor
// and signed in to the demo account, and the settings page.

#include <QString>

class QQuickItem;

namespace halcyra {

// "signin", "code" or "profile": the personal center in that state. The demo account's password and
// second-factor secret come from the environment (HALCYRA_DEMO_PASSWORD, HALCYRA_DEMO_TOTP_SECRET),
// as the demo server printed them; the session is kept in memory only.
QString showPersonalCenter(QQuickItem* frame, const QString& argument);
// The settings page, scrolled down by the argument's pixels when one is given.
QString showSettings(QQuickItem* frame, const QString& argument);

} // namespace halcyra
