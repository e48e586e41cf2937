/*
 * Drives the account page: it holds the typed fields, the profile, the pending challenge and the
 * error text, and runs each account operation as a coroutine. Construction starts a restore; a
 * sign-in ends with a profile or with a challenge that a code must complete, and both ways meet in
 * acceptProfile. The busy_ flag keeps the sign-in, code and sign-out steps from overlapping. The
 * page may be destroyed during a co_await, so tasks that use it afterwards hold a QPointer and
 * check it first.
 */
#include "personal_center_screen/personal_center_screen.h"

#include "l10n/copy_table.h"
#include "main/news_navigator.h"
#include "news_account/news_account_client.h"
#include "news_web_core/mac_corvane_web_core.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <exception>

namespace halcyra {

PersonalCenterScreen::PersonalCenterScreen(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("Personal Center"));
    // The coroutine runs at once up to its first suspension. Dropping the returned task does not
    // cancel it, so it may outlast this object.
    restoreTask();
}

PersonalCenterScreen::~PersonalCenterScreen() = default;

QString PersonalCenterScreen::copy(const QString& key) const {
    return copyText(inputs_.language, key);
}

QVariantList PersonalCenterScreen::entries() const {
    QVariantList shown;
    // The list is built anew on each call from the current sign-in state, so it has to be read
    // again after that state or the language changes.
    for (const PersonalCenterEntry& entry : personalCenterEntries(signedIn())) {
        shown.append(QVariantMap{
            {QStringLiteral("title"),
             entry.copyTable ? copy(entry.key) : qtTrId(entry.key.toUtf8().constData())},
            {QStringLiteral("subtitle"),
             entry.subtitleKey.isEmpty() ? QString() : qtTrId(entry.subtitleKey.toUtf8().constData())},
            {QStringLiteral("key"), entry.key},
            {QStringLiteral("icon"), entry.icon},
            {QStringLiteral("action"), entry.action},
            {QStringLiteral("enabled"), !entry.action.isEmpty()},
        });
    }
    return shown;
}

// An unchanged text emits nothing, which also ends the round trip when a field bound to this
// property writes the same value back.
void PersonalCenterScreen::setUserName(const QString& text) {
    if (text == userName_)
        return;
    userName_ = text;
    emit userNameChanged();
}

void PersonalCenterScreen::setPassword(const QString& text) {
    if (text == password_)
        return;
    password_ = text;
    emit passwordChanged();
}

void PersonalCenterScreen::setCode(const QString& text) {
    if (text == code_)
        return;
    code_ = text;
    emit codeChanged();
}

// Emits on its own. Where several fields change together, the tasks write busy_ directly and emit
// once at the end, so listeners do not see a half-changed state.
void PersonalCenterScreen::setBusy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    emit stateChanged();
}

void PersonalCenterScreen::setErrorText(const QString& text) {
    if (text == errorText_)
        return;
    errorText_ = text;
    emit stateChanged();
}

QCoro::Task<> PersonalCenterScreen::restoreTask() {
    const QPointer<PersonalCenterScreen> self(this);
    std::optional<NewsAccountProfile> restored;
    bool failed = false;
    try {
        QCoro::Task<std::optional<NewsAccountProfile>> restoring = inputs_.accountClient.restore();
        restored = co_await std::move(restoring);
    } catch (const std::exception&) {
        // A session that cannot be restored now shows the signed-out form, without an error.
        failed = true;
    }
    if (!self)
        co_return;
    // A restore that succeeds without a profile also overwrites profile_, whereas a failed one
    // leaves it as it was.
    if (!failed)
        profile_ = restored;
    busy_ = false;
    emit stateChanged();
}

QCoro::Task<> PersonalCenterScreen::signInTask() {
    // A second press during a request, or a sign-in while a code is awaited, ends here without an
    // error text.
    if (busy_ || signedIn() || challengePending() || !canSignIn(userName_, password_))
        co_return;
    const QPointer<PersonalCenterScreen> self(this);
    setBusy(true);
    setErrorText({});
    std::optional<NewsAccountLoginResult> result;
    std::exception_ptr failure;
    try {
        QCoro::Task<NewsAccountLoginResult> signingIn =
            inputs_.accountClient.beginSignIn(userName_, password_);
        result.emplace(co_await std::move(signingIn));
    } catch (...) {
        // Said below; the password stays for another try.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // No result means that an exception was caught above, so failure is set here.
    if (!result) {
        errorText_ = copy(accountFailureKey(failure, QStringLiteral("loginError")));
        busy_ = false;
        emit stateChanged();
        co_return;
    }
    // The password is no longer needed once the call has succeeded, so it is cleared before the
    // code step and not held while the user looks for the code.
    setPassword({});
    // The sign-in is only half done here: the identifier is kept for confirmCodeTask, and neither
    // profile_ nor accountChanged is touched yet.
    if (result->needsSecondFactor()) {
        challengeId_ = result->challengeId();
        busy_ = false;
        emit stateChanged();
        co_return;
    }
    // Relies on a result that needs no second factor carrying a profile.
    acceptProfile(*result->profile());
}

QCoro::Task<> PersonalCenterScreen::confirmCodeTask() {
    if (busy_ || !challengePending() || !isVerificationCode(code_))
        co_return;
    const QPointer<PersonalCenterScreen> self(this);
    setBusy(true);
    setErrorText({});
    std::optional<NewsAccountProfile> profile;
    std::exception_ptr failure;
    try {
        QCoro::Task<NewsAccountProfile> confirming =
            inputs_.accountClient.completeSignIn(challengeId_, code_);
        profile = co_await std::move(confirming);
    } catch (...) {
        // Said below; the challenge stays, so another code can be tried.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // The typed code is left in the field here; it is cleared on success or by backToPassword.
    if (!profile) {
        errorText_ = copy(accountFailureKey(failure, QStringLiteral("codeError")));
        busy_ = false;
        emit stateChanged();
        co_return;
    }
    acceptProfile(*profile);
}

// Both sign-in paths call this with busy_ still set. It is cleared only after the callback, so
// sign-in, code and sign-out requests made from within the callback return at once.
void PersonalCenterScreen::acceptProfile(const NewsAccountProfile& profile) {
    const QPointer<PersonalCenterScreen> self(this);
    setCode({});
    // The root closes this page in answer; the page goes only on a later turn of the event loop.
    if (inputs_.accountChanged)
        inputs_.accountChanged();
    // If the callback did destroy the page, the members written below would no longer exist.
    if (!self)
        return;
    profile_ = profile;
    challengeId_.clear();
    busy_ = false;
    emit stateChanged();
}

void PersonalCenterScreen::backToPassword() {
    // A confirmation under way would still end in acceptProfile after its challenge had been
    // dropped, so going back has to wait for it.
    if (busy_)
        return;
    challengeId_.clear();
    errorText_.clear();
    setCode({});
    emit stateChanged();
}

// Asks the server for a single-use address and opens it privately. It neither checks nor sets
// busy_, so it can run beside the other tasks and leaves the form usable.
QCoro::Task<> PersonalCenterScreen::manageAccountTask() {
    const QPointer<PersonalCenterScreen> self(this);
    NewsNavigator* navigator = &inputs_.navigator;
    // The navigator is a separate object that may go before the page does, so it has a guard of
    // its own.
    const QPointer<NewsNavigator> navigatorGuard(navigator);
    bool opened = false;
    try {
        QCoro::Task<QString> asking = inputs_.accountClient.accountManagementTicket(inputs_.language);
        const QString exchangeUrl = co_await std::move(asking);
        // If the page went away while the ticket was fetched, inputs_ went with it and nothing is
        // opened.
        if (self) {
            // Strict parsing turns a malformed address into an invalid URL, which openPrivately
            // refuses by throwing, so it ends in the same message as other failures.
            QCoro::Task<> opening = inputs_.webCore.openPrivately(QUrl(exchangeUrl, QUrl::StrictMode));
            co_await std::move(opening);
            opened = true;
        }
    } catch (const std::exception&) {
        // Reported below, the same way for every failure.
    }
    // A page that has gone also leaves opened false, but then there is nobody to tell, so no
    // message is shown.
    if (!opened && self && navigatorGuard)
        navigator->showMessage(copy(QStringLiteral("webUnavailable")));
}

QCoro::Task<> PersonalCenterScreen::signOutTask() {
    if (busy_ || !signedIn())
        co_return;
    const QPointer<PersonalCenterScreen> self(this);
    setBusy(true);
    bool kept = false;
    try {
        // The callback is handed to the client instead of being called here, unlike in
        // acceptProfile.
        QCoro::Task<> signingOut = inputs_.accountClient.signOut(inputs_.accountChanged);
        co_await std::move(signingOut);
    } catch (const AccountSessionVaultError&) {
        // The keychain still holds the session: showing the signed-out form would be undone at the
        // next start.
        kept = true;
    } catch (const std::exception&) {
        // The local session is gone before the server is told; what the server says does not matter.
    }
    if (!self)
        co_return;
    // With the session still stored, profile_ stays set, so the page remains signed in and the
    // user can try again.
    if (kept) {
        errorText_ = copy(QStringLiteral("sessionNotRemoved"));
    } else {
        profile_.reset();
        errorText_.clear();
    }
    busy_ = false;
    emit stateChanged();
}

void PersonalCenterScreen::openPage(const QString& page) {
    static const QHash<QString, AccountPage> pages{
        {QStringLiteral("registration"), AccountPage::registration},
        {QStringLiteral("forgotPassword"), AccountPage::forgotPassword},
        {QStringLiteral("forgotUsername"), AccountPage::forgotUsername},
        {QStringLiteral("emergency"), AccountPage::emergency},
    };
    // A name that is not in the table does nothing.
    if (const auto found = pages.constFind(page); found != pages.constEnd())
        openPageTask(*found);
}

QCoro::Task<> PersonalCenterScreen::openPageTask(AccountPage page) {
    // The address is built before the first suspension, and no member is used after the wait, so
    // this task needs no QPointer. An address that does not parse is refused by open(), which ends
    // silently below.
    const QUrl address(accountPageUrl(inputs_.accountClient.baseUrl(), inputs_.language, page),
                       QUrl::StrictMode);
    try {
        QCoro::Task<> opening = inputs_.webCore.open(address);
        co_await std::move(opening);
    } catch (const std::exception&) {
        // Not reported: the pages are a convenience, and the browser says nothing about them either.
    }
}

// Takes the action strings of personalCenterEntries. A callback that is not set makes its action
// fall through the remaining branches and do nothing, as an empty or unknown action does.
void PersonalCenterScreen::activate(const QString& action) {
    if (action == QLatin1String("saved") && inputs_.openSaved)
        inputs_.openSaved();
    else if (action == QLatin1String("events") && inputs_.openFollowedEvents)
        inputs_.openFollowedEvents();
    else if (action == QLatin1String("settings") && inputs_.openSettings)
        inputs_.openSettings();
    else if (action == QLatin1String("manage"))
        manageAccount();
    else if (action == QLatin1String("logout"))
        signOut();
}

void PersonalCenterScreen::back() {
    inputs_.navigator.close(this);
}

} // namespace halcyra
