#pragma once

// The in-memory cache of decoded images: the most recently used ones, within a count and a byte
// limit. Safe to use from any thread.

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <list>
#include <optional>

namespace halcyra {

class DecodedImageCache {
  public:
    DecodedImageCache(int maxImages, qint64 maxBytes) : maxImages_(maxImages), maxBytes_(maxBytes) {}

    // The image under `key`, which becomes the most recently used; none when it is not held.
    std::optional<QImage> find(const QString& key);
    // Keeps `image` under `key` as the most recently used, dropping the least recently used ones
    // beyond the limits. An image larger than the byte limit on its own is not kept.
    void insert(const QString& key, const QImage& image);
    void clear();

    int count() const;
    qint64 bytes() const;

  private:
    void dropOldest();

    struct Entry {
        QImage image;
        std::list<QString>::iterator recency;
    };

    const int maxImages_;
    const qint64 maxBytes_;
    mutable QMutex mutex_;
    QHash<QString, Entry> entries_;
    std::list<QString> recency_; // most recently used first
    qint64 bytes_ = 0;
};

} // namespace halcyra
