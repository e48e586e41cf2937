#pragma once

#include <QPointer>
#include <QQuickAsyncImageProvider>

namespace halcyra {

class NewsImageCache;

// Serves "image://news/…" sources (see newsImageSource) from a NewsImageCache: the image is fetched
// or found on disk on the cache's thread and decoded on a worker at the size the Image asks for.
// A failure answers with an error, which draws nothing.
class NewsImageProvider : public QQuickAsyncImageProvider {
  public:
    explicit NewsImageProvider(NewsImageCache& cache);

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

  private:
    QPointer<NewsImageCache> cache_;
};

} // namespace halcyra
