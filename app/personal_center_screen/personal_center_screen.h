#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace halcyra {

class MacCorvaneWebCore;
class NewsAccountClient;
class NewsNavigator;

// The account page: restores a stored sign-in, signs in with a password and an optional second
// factor, shows the profile, links to the account web pages, signs out, and offers shortcuts to the
// saved stories, followed events and settings. A pushed page (PersonalCenterScreen.qml).
class PersonalCenterScreen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PersonalCenterScreenController)
    QML_UNCREATABLE("Created by the shell")

  public:
    struct Inputs {
        NewsAccountClient& accountClient;
        MacCorvaneWebCore& webCore;
        // Transient messages.
        NewsNavigator& navigator;
        // The UI language: copy-table texts and the account pages' site language.
        QString language;
        // Each closes this page first, then goes where it says.
        std::function<void()> openSaved;
        std::function<void()> openFollowedEvents;
        std::function<void()> openSettings;
        // Tells the root that the signed-in account changed.
        std::function<void()> accountChanged;
    };

    explicit PersonalCenterScreen(Inputs inputs, QObject* parent = nullptr);
    ~PersonalCenterScreen() override;

    // What the screen was opened with.
    const Inputs& inputs() const { return inputs_; }

  private:
    Inputs inputs_;
};

} // namespace halcyra
