#pragma once

#include "main/deployment_settings.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace halcyra {

class AnonymousNewsAnalytics;
class AppViewController;
class LocalNewsStore;
class NewsApp;
class NewsAppAnalyticsV2;
class NewsImageCache;

// The entry of App: prepares the process-wide services and shows the root in the host's view
// controller. The services live as long as this object; it must outlive the view controller.
class AppEntry {
  public:
    // The network image cache keeps its files in `cacheDirectory`; empty: the folder "cache" inside
    // the data directory.
    AppEntry(DeploymentSettings settings, QString dataDirectory, QString cacheDirectory = {});
    ~AppEntry();
    AppEntry(const AppEntry&) = delete;
    AppEntry& operator=(const AppEntry&) = delete;

    // Sets up the image cache (on disk and its in-memory limits) for the app's images, opens the store
    // (creating or upgrading the database before anything else runs), creates the usage-statistics clients
    // and starts the root in the view controller. Returns an empty text on success, else one line naming what
    // failed and where; then nothing has been shown.
    QString start(AppViewController& controller);

    // The QML file of the root, which start() loads (a host may have it loading beforehand).
    static QUrl rootUrl();

    NewsApp* root() const { return root_.get(); }

  private:
    DeploymentSettings settings_;
    QString dataDirectory_;
    QString cacheDirectory_;
    std::unique_ptr<NewsImageCache> imageCache_;
    std::unique_ptr<LocalNewsStore> store_;
    std::unique_ptr<AnonymousNewsAnalytics> usageCounters_;
    std::unique_ptr<NewsAppAnalyticsV2> featureAnalytics_;
    std::unique_ptr<NewsApp> root_;
};

} // namespace halcyra
