#include "news_web_core/mac_corvane_web_core.h"

#include "news_web_core/desktop_url_launcher.h"
#include "news_web_core/web_core_address.h"
#include "news_web_core/web_core_unavailable.h"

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

} // namespace halcyra
