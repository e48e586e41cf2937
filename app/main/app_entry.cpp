#include "main/app_entry.h"

#include "embedding/app_view_controller.h"
#include "local_store/local_news_store.h"
#include "main/news_app.h"
#include "news_analytics/anonymous_news_analytics.h"
#include "news_app_analytics_v2/news_app_analytics_v2.h"

#include <exception>

namespace halcyra {

namespace {

QString oneLine(const char* text) {
    return QString::fromUtf8(text).simplified();
}

} // namespace

AppEntry::AppEntry(DeploymentSettings settings, QString dataDirectory)
    : settings_(std::move(settings)), dataDirectory_(std::move(dataDirectory)) {}

AppEntry::~AppEntry() = default;

QString AppEntry::start(AppViewController& controller) {
    auto store = std::make_unique<LocalNewsStore>(dataDirectory_);
    try {
        store->open();
    } catch (const std::exception& e) {
        return QStringLiteral("Cannot open the local database in %1: %2")
            .arg(dataDirectory_, oneLine(e.what()));
    }
    store_ = std::move(store);
    usageCounters_ = std::make_unique<AnonymousNewsAnalytics>(*store_);
    featureAnalytics_ = std::make_unique<NewsAppAnalyticsV2>();

    // The frame starts the root once it is built; it shows the loading screen until a region is ready.
    root_ = std::make_unique<NewsApp>(*store_, *usageCounters_, *featureAnalytics_, settings_,
                                      controller.messenger());
    root_->exposeTo(controller.engine());
    const QString error = controller.loadRoot(QUrl(QStringLiteral("qrc:/qt/qml/Halcyra/NewsAppFrame.qml")));
    if (!error.isEmpty())
        return QStringLiteral("Cannot show the application: %1").arg(error.simplified());
    return {};
}

} // namespace halcyra
