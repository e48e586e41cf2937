/*
 * Each new address clears the old result and starts a coroutine that writes the size back once the
 * cache answers, unless a newer address has raised the generation meanwhile.
 */
#include "news_image_cache/news_image_probe.h"

#include "news_image_cache/news_image_cache.h"

#include <QPointer>
#include <QUrl>

namespace halcyra {

void NewsImageProbe::setUrl(const QString& url) {
    if (url == url_)
        return;
    url_ = url;
    ++generation_;
    const bool hadResult = width_ != 0 || height_ != 0 || failed_;
    width_ = height_ = 0;
    failed_ = false;
    emit urlChanged();
    if (hadResult)
        emit resultChanged();
    if (!url_.isEmpty())
        ask();
}

void NewsImageProbe::ask() {
    // The lambda captures nothing: its parameters are copied into the coroutine frame, while
    // captures would die with the temporary lambda at the first suspension.
    [](QPointer<NewsImageProbe> self, int generation, QUrl url) -> QCoro::Task<> {
        QSize size;
        try {
            QCoro::Task<QSize> asking = NewsImageCache::instance().naturalSize(url);
            size = co_await std::move(asking);
        } catch (const std::exception&) {
        }
        if (!self || self->generation_ != generation)
            co_return;
        self->width_ = size.width();
        self->height_ = size.height();
        self->failed_ = !size.isValid();
        emit self->resultChanged();
    }(this, generation_, QUrl(url_));
}

} // namespace halcyra
