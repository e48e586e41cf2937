/*
 * Each request for an image gets a response at once, while the work is queued to the cache's
 * thread. There a coroutine awaits the decoded image and stores it, or an error text, in the
 * response before signalling that it has finished. The engine may read or cancel the response from
 * another thread, so a mutex guards the result and an atomic flag the cancellation.
 */
#include "news_image_cache/news_image_provider.h"

#include "news_image_cache/news_image_cache.h"
#include "news_image_cache/news_image_source.h"

#include <QMutex>
#include <QQuickTextureFactory>

#include <atomic>

namespace halcyra {

namespace {

// Made on the image loader's thread; finished is emitted exactly once, from the cache's thread, after
// which the engine deletes the response.
class NewsImageResponse : public QQuickImageResponse {
  public:
    void finish(const QImage& image, const QString& error) {
        {
            const QMutexLocker lock(&mutex_);
            image_ = image;
            error_ = error;
        }
        // Emitted after the lock is released, since a directly connected slot calling
        // textureFactory() would block on this non-recursive mutex.
        emit finished();
    }
    bool cancelled() const { return cancelled_; }

    QQuickTextureFactory* textureFactory() const override {
        const QMutexLocker lock(&mutex_);
        return QQuickTextureFactory::textureFactoryForImage(image_);
    }
    QString errorString() const override {
        const QMutexLocker lock(&mutex_);
        return error_;
    }
    void cancel() override { cancelled_ = true; }

  private:
    mutable QMutex mutex_;
    QImage image_;
    QString error_;
    std::atomic<bool> cancelled_ = false;
};

QCoro::Task<> serve(QPointer<NewsImageCache> cache, NewsImageResponse* response, NewsImageRequest request,
                    QSize requestedSize) {
    // Cancellation is looked at just here; one that comes during the load does not stop it. A
    // cancelled response still has to finish, as the engine waits for that before deleting it.
    if (!cache || response->cancelled()) {
        response->finish({}, QStringLiteral("cancelled"));
        co_return;
    }
    try {
        QCoro::Task<QImage> loading = cache->image(request.url, requestedSize, request.shape);
        const QImage image = co_await std::move(loading);
        response->finish(image, {});
    } catch (const std::exception& e) {
        response->finish({}, QString::fromUtf8(e.what()));
    }
}

} // namespace

NewsImageProvider::NewsImageProvider(NewsImageCache& cache) : cache_(&cache) {}

QQuickImageResponse* NewsImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize) {
    auto* response = new NewsImageResponse;
    const std::optional<NewsImageRequest> request = parseNewsImageId(id);
    QPointer<NewsImageCache> cache = cache_;
    // The cache lives on its own thread; the work starts there on its next turn, after the engine
    // has connected to the response.
    QObject* context = cache ? static_cast<QObject*>(cache.data()) : static_cast<QObject*>(response);
    QMetaObject::invokeMethod(
        context,
        [cache, response, request, requestedSize] {
            // A malformed id is reported from the queued call too, because finishing inside
            // requestImageResponse() would emit the signal before the engine could connect.
            if (!request) {
                response->finish({}, QStringLiteral("Not a news image address"));
                return;
            }
            serve(cache, response, *request, requestedSize);
        },
        Qt::QueuedConnection);
    return response;
}

} // namespace halcyra
