#pragma once

// The persistent network image cache of the news screens. Images are fetched once into files under
// a folder named by the cache key, with an index of when each was last used beside it; an image not
// used for the stale period is removed, and beyond the object limit the least recently used go
// first. Decoded images are kept in memory within a count and a byte limit. Every network image of
// the news screens loads through the one instance; QML reaches it through NewsImageProvider
// ("image://news/…") and NewsImageProbe.
//
// All members run on the thread that made the cache (the UI thread); decoding and reading image
// headers run on worker threads with copied inputs. Operations that fail throw NewsImageError. A
// failed address is not fetched again before the failure backoff has passed.

#include "main/app_limits.h"
#include "news_image_cache/decoded_image_cache.h"
#include "news_image_cache/news_image_decode.h"

#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace halcyra {

class NewsImageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class NewsImageCache : public QObject {
    Q_OBJECT
  public:
    static constexpr char cacheKey[] = "halcyra_news_images_v1";

    struct Settings {
        // The cache's folder and index are made inside this one.
        QString rootDirectory;
        std::chrono::seconds stalePeriod{1'209'600}; // 14 days
        int maxObjects = 240;
        int maxDecodedImages = 240;
        qint64 maxDecodedBytes = 67'108'864; // 64 MiB
        // A larger body is refused while it streams in.
        qint64 maxBodyBytes = limits::imageBodyBytes;
        // Sending the request to the last body byte.
        std::chrono::milliseconds timeLimit{20'000};
        std::chrono::milliseconds failureBackoff{300'000};
    };

    explicit NewsImageCache(Settings settings, QObject* parent = nullptr);
    ~NewsImageCache() override;

    // The cache of the running app: the one made current with setInstance, else one under the user's
    // cache folder, made on first use and kept for the life of the process.
    static NewsImageCache& instance();
    // Makes `cache` the instance (none: back to the default). A cache stops being the instance when
    // it is destroyed.
    static void setInstance(NewsImageCache* cache);

    // The natural pixel size of the image at `url`, fetching it first when it is not on disk.
    QCoro::Task<QSize> naturalSize(QUrl url);
    // The image at `url` decoded at `requested` in `shape` (see decodeNewsImage), from memory when it
    // was decoded so before.
    QCoro::Task<QImage> image(QUrl url, QSize requested, NewsImageShape shape);

    // The folder holding the image files; the index is the file cacheKey + ".json" beside it.
    QString folder() const;
    QString indexPath() const;
    int objectCount() const { return int(objects_.size()); }
    bool holds(const QUrl& url) const;
    DecodedImageCache& decoded() { return decoded_; }
    // Writes the index now when it has changes not yet written.
    void writeIndex();

  private:
    struct Object {
        QString file; // name inside folder()
        qint64 usedMs = 0;
        QSize size;
    };
    class Pending;

    QCoro::Task<Object> object(QUrl url);
    QCoro::Task<std::optional<Object>> download(QUrl url);
    void loadIndex();
    void removeObject(const QString& key);
    void evictBeyondLimit(const QString& keep);
    void touch(Object& object);
    void indexChanged();

    Settings settings_;
    std::shared_ptr<QNetworkAccessManager> network_; // shared with the downloads in flight
    QHash<QString, Object> objects_;                 // by the address, fully encoded
    QHash<QString, std::shared_ptr<Pending>> inFlight_;
    QHash<QString, qint64> failedAtMs_;
    DecodedImageCache decoded_;
    QTimer indexWrite_;
    bool indexDirty_ = false;
    // Decoding and measuring images, at background priority. Last: it is destroyed first, and waits
    // for what runs on it (which touches nothing of this object).
    QThreadPool workers_;
};

} // namespace halcyra
