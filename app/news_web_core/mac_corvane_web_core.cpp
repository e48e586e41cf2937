/*
 * Opens web addresses by wrapping them in a launch URL and passing that to a launcher. A refused
 * address, a missing handler and an exception from the launcher all reach the caller as the same
 * exception. The private variant puts a loopback address in place of the real one and then takes
 * the same path.
 */
#include "news_web_core/mac_corvane_web_core.h"

#include "news_web_core/desktop_url_launcher.h"
#include "news_web_core/loopback_handoff.h"
#include "news_web_core/web_core_address.h"
#include "news_web_core/web_core_unavailable.h"

#include <QCoreApplication>
#include <QPointer>

#include <optional>

namespace halcyra {

MacCorvaneWebCore::MacCorvaneWebCore() : launcher_(std::make_shared<DesktopUrlLauncher>()) {}

MacCorvaneWebCore::MacCorvaneWebCore(std::shared_ptr<UrlLauncher> launcher)
    : launcher_(std::move(launcher)) {}

QCoro::Task<> MacCorvaneWebCore::open(QUrl address) const {
    const std::optional<QUrl> launch = WebCoreAddress::launchUrl(address);
    if (!launch)
        throw WebCoreUnavailable();
    // The launcher stays alive for the whole call, even if this web core does not.
    const std::shared_ptr<UrlLauncher> launcher = launcher_;
    bool accepted = false;
    try {
        const QUrl launchUrl = *launch;
        auto checking = launcher->canLaunch(launchUrl);
        accepted = co_await std::move(checking);
        if (accepted) {
            auto launching = launcher->launch(launchUrl);
            accepted = co_await std::move(launching);
        }
    } catch (...) {
        accepted = false;
    }
    if (!accepted)
        throw WebCoreUnavailable();
}

QCoro::Task<> MacCorvaneWebCore::openPrivately(QUrl address) const {
    // The real address has to be checked here, because open() sees only the loopback one and would
    // accept that whatever the target is.
    if (!WebCoreAddress::launchUrl(address))
        throw WebCoreUnavailable();
    // The handoff waits for the browser after this call has returned; it ends with the program.
    const QPointer<LoopbackHandoff> handoff = LoopbackHandoff::offer(address, QCoreApplication::instance());
    if (!handoff)
        throw WebCoreUnavailable();
    try {
        auto opening = open(handoff->address());
        co_await std::move(opening);
    } catch (...) {
        // The handoff may have deleted itself during the wait; the pointer is then null and
        // deleting it does nothing.
        delete handoff.data();
        throw;
    }
}

} // namespace halcyra
