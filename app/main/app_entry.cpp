#include "main/app_entry.h"

#include "embedding/app_view_controller.h"
#include "local_store/local_news_store.h"
#include "main/long_date.h"
#include "main/news_app.h"
#include "news_analytics/anonymous_news_analytics.h"
#include "news_app_analytics_v2/news_app_analytics_v2.h"
#include "news_image_cache/news_image_cache.h"
#include "news_image_cache/news_image_provider.h"

#include <QDate>
#include <QDir>
#include <QQmlEngine>
#include <QThreadPool>

#include <exception>

namespace halcyra {

namespace {

QString oneLine(const char* text) {
    return QString::fromUtf8(text).simplified();
}

} // namespace

AppEntry::AppEntry(DeploymentSettings settings, QString dataDirectory, QString cacheDirectory)
    : settings_(std::move(settings)), dataDirectory_(std::move(dataDirectory)),
      cacheDirectory_(cacheDirectory.isEmpty() ? QDir(dataDirectory_).filePath(QStringLiteral("cache"))
                                               : std::move(cacheDirectory)) {}

AppEntry::~AppEntry() = default;

QUrl AppEntry::rootUrl() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Halcyra/NewsAppFrame.qml"));
}

QString AppEntry::start(AppViewController& controller) {
    // Images on disk for 14 days, at most 240 of them; decoded ones within 240 images and 64 MiB.
    NewsImageCache::Settings imageSettings;
    imageSettings.rootDirectory = cacheDirectory_;
    imageCache_ = std::make_unique<NewsImageCache>(imageSettings);
    NewsImageCache::setInstance(imageCache_.get());
    controller.engine().addImageProvider(QStringLiteral("news"), new NewsImageProvider(*imageCache_));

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
    // The first date formatter of a locale reads its calendar data (some 6 ms); a worker reads it
    // while the QML modules load, so that the app bar's date does not wait for it.
    QThreadPool::globalInstance()->start(
        [localeCode = root_->localeCode()] { (void)longDate(QDate::currentDate(), localeCode); });
    const QString error = controller.loadRoot(rootUrl());
    if (!error.isEmpty())
        return QStringLiteral("Cannot show the application: %1").arg(error.simplified());
    return {};
}

} // namespace halcyra
