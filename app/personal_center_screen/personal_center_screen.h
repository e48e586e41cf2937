#pragma once

#include "news_account/news_account_profile.h"
#include "personal_center_screen/personal_center_rules.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace halcyra {

class MacCorvaneWebCore;
class NewsAccountClient;
class NewsNavigator;

// The account page: restores a stored sign-in, signs in with a password and an optional second
// factor, shows the profile, links to the account web pages, signs out, and offers shortcuts to the
// saved stories, followed events and settings. A pushed page (PersonalCenterScreen.qml).
//
// The page opens busy while the stored session is restored; busy also covers each sign-in step, so
// no second request starts while one runs. Every failure ends in one of three texts of the copy
// table: loginError (first step), codeError (second factor, the challenge stays) or the transient
// webUnavailable (account management). The password is kept only in the password field: it is
// cleared once the first step has been answered, and no text of a failure ever holds it.
class PersonalCenterScreen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PersonalCenterScreenController)
    QML_UNCREATABLE("Created by the shell")

    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY stateChanged)
    Q_PROPERTY(bool challengePending READ challengePending NOTIFY stateChanged)
    Q_PROPERTY(QString username READ username NOTIFY stateChanged)
    Q_PROPERTY(QString maskedEmail READ maskedEmail NOTIFY stateChanged)
    Q_PROPERTY(QString avatarInitial READ avatarInitial NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // The entries below the form or the profile: "key", "title", "subtitle", "icon", "action", "enabled".
    Q_PROPERTY(QVariantList entries READ entries NOTIFY stateChanged)
    // The three text fields.
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool codeConfirmEnabled READ codeConfirmEnabled NOTIFY codeChanged)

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

    // Starts restoring the stored session at once.
    explicit PersonalCenterScreen(Inputs inputs, QObject* parent = nullptr);
    ~PersonalCenterScreen() override;

    // What the screen was opened with.
    const Inputs& inputs() const { return inputs_; }

    bool busy() const { return busy_; }
    bool signedIn() const { return profile_.has_value(); }
    const std::optional<NewsAccountProfile>& profile() const { return profile_; }
    bool challengePending() const { return !challengeId_.isEmpty(); }
    QString username() const { return profile_ ? profile_->username : QString(); }
    QString maskedEmail() const { return profile_ ? profile_->maskedEmail : QString(); }
    QString avatarInitial() const { return halcyra::avatarInitial(username()); }
    QString errorText() const { return errorText_; }
    QVariantList entries() const;

    QString userName() const { return userName_; }
    void setUserName(const QString& text);
    QString password() const { return password_; }
    void setPassword(const QString& text);
    QString code() const { return code_; }
    void setCode(const QString& text);
    bool codeConfirmEnabled() const { return halcyra::codeConfirmEnabled(code_); }

    // A text of the copy table in the screen's language.
    Q_INVOKABLE QString copy(const QString& key) const;

    // --- actions (the view's buttons) ---
    Q_INVOKABLE void signIn() { signInTask(); }
    Q_INVOKABLE void confirmCode() { confirmCodeTask(); }
    // Back from the code form to the user name and password form.
    Q_INVOKABLE void backToPassword();
    Q_INVOKABLE void manageAccount() { manageAccountTask(); }
    Q_INVOKABLE void signOut() { signOutTask(); }
    // "registration", "forgotPassword", "forgotUsername" or "emergency".
    Q_INVOKABLE void openPage(const QString& page);
    // An entry's action (see entries).
    Q_INVOKABLE void activate(const QString& action);
    Q_INVOKABLE void back();

    // The flows behind the actions, to be awaited.
    QCoro::Task<> restoreTask();
    QCoro::Task<> signInTask();
    QCoro::Task<> confirmCodeTask();
    QCoro::Task<> manageAccountTask();
    QCoro::Task<> signOutTask();
    QCoro::Task<> openPageTask(AccountPage page);

  signals:
    void stateChanged();
    void userNameChanged();
    void passwordChanged();
    void codeChanged();

  private:
    void setBusy(bool busy);
    void setErrorText(const QString& text);
    // Signed in: the code field is cleared, the root told, the profile shown.
    void acceptProfile(const NewsAccountProfile& profile);

    Inputs inputs_;
    bool busy_ = true;
    std::optional<NewsAccountProfile> profile_;
    QString errorText_;
    QString challengeId_;
    QString userName_;
    QString password_;
    QString code_;
};

} // namespace halcyra
