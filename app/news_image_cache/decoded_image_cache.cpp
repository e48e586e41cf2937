/*
 * Pairs a hash from key to image with a list of keys in order of use, each entry holding the
 * iterator of its own list node, so a hit moves to the front without a search. The byte total
 * changes along with both, and the public methods do all this under one mutex.
 */
#include "news_image_cache/decoded_image_cache.h"

namespace halcyra {

std::optional<QImage> DecodedImageCache::find(const QString& key) {
    const QMutexLocker lock(&mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return std::nullopt;
    recency_.splice(recency_.begin(), recency_, found->recency);
    return found->image;
}

void DecodedImageCache::insert(const QString& key, const QImage& image) {
    const qint64 size = image.sizeInBytes();
    // An image turned away here leaves whatever is already held under the key in place.
    if (image.isNull() || size > maxBytes_ || maxImages_ <= 0)
        return;
    const QMutexLocker lock(&mutex_);
    if (const auto found = entries_.find(key); found != entries_.end()) {
        bytes_ -= found->image.sizeInBytes();
        recency_.erase(found->recency);
        entries_.erase(found);
    }
    recency_.push_front(key);
    entries_.insert(key, Entry{image, recency_.begin()});
    bytes_ += size;
    while (entries_.size() > maxImages_ || bytes_ > maxBytes_)
        dropOldest();
}

// Needs the mutex held and at least one entry.
void DecodedImageCache::dropOldest() {
    const QString key = recency_.back();
    recency_.pop_back();
    const auto found = entries_.find(key);
    bytes_ -= found->image.sizeInBytes();
    entries_.erase(found);
}

void DecodedImageCache::clear() {
    const QMutexLocker lock(&mutex_);
    entries_.clear();
    recency_.clear();
    bytes_ = 0;
}

int DecodedImageCache::count() const {
    const QMutexLocker lock(&mutex_);
    return int(entries_.size());
}

qint64 DecodedImageCache::bytes() const {
    const QMutexLocker lock(&mutex_);
    return bytes_;
}

} // namespace halcyra
