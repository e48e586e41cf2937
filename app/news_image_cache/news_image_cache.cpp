/*
 * Fetches images over HTTP, keeps each as a file named by a hash of its address, and hands out
 * decoded pictures or natural sizes. A request for a picture tries the decoded images in memory,
 * then the index of files on disk, then a download; measuring and decoding run on worker threads.
 * Three maps share one address key: what is stored, what is in flight and what failed lately. The
 * cache can be destroyed while a coroutine waits, so object() and download() test a QPointer after
 * waiting before they use members. The index is read at construction and written back after a
 * delay.
 */
#include "news_image_cache/news_image_cache.h"

#include "main/activity_tracker.h"
#include "main/private_folder.h"
#include "main/reply_deadline.h"
#include "main/reply_deleter.h"
#include "main/trusted_certificate.h"
#include "news_image_cache/background_priority.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace halcyra {

// One download in flight; later requests for the same address wait for its end.
class NewsImageCache::Pending : public QObject {
    Q_OBJECT
  public:
    // Set before done() is emitted. It is still false when the destructor emits, which is how
    // waiters learn that the download came to nothing.
    bool succeeded = false;
  signals:
    void done();
};

namespace {

// Not owned: the destructor clears it when the current instance goes.
NewsImageCache* currentInstance = nullptr;

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

QString addressKey(const QUrl& url) {
    return url.toString(QUrl::FullyEncoded);
}

// Gives 40 lowercase hex digits. loadIndex() relies on this form to check index entries and to
// recognise the cache's own files.
QString fileNameFor(const QString& key) {
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// With a content encoding the declared length counts encoded bytes, not the ones readAll()
// returns, so the running count in download() decides instead.
bool declaresOversizedBody(const QNetworkReply& reply, qint64 limit) {
    if (reply.hasRawHeader("content-encoding"))
        return false;
    bool ok = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    return ok && length > limit;
}

} // namespace

NewsImageCache::NewsImageCache(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), network_(std::make_shared<QNetworkAccessManager>()),
      decoded_(settings_.maxDecodedImages, settings_.maxDecodedBytes) {
    network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    TrustedCertificate::applyTo(*network_);
    indexWrite_.setSingleShot(true);
    indexWrite_.setInterval(1000);
    connect(&indexWrite_, &QTimer::timeout, this, &NewsImageCache::writeIndex);
    loadIndex();
}

NewsImageCache::~NewsImageCache() {
    if (currentInstance == this)
        currentInstance = nullptr;
    // Writes changes still waiting for the timer, which dies with the cache.
    writeIndex();
    // Downloads in flight end on a later turn of the event loop, never inside this destructor; their
    // waiters are told now that nothing will come.
    for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>())
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    for (const std::shared_ptr<Pending>& pending : std::as_const(inFlight_))
        emit pending->done();
}

NewsImageCache& NewsImageCache::instance() {
    if (currentInstance)
        return *currentInstance;
    static NewsImageCache* fallback = [] {
        Settings settings;
        settings.rootDirectory = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        return new NewsImageCache(settings); // kept for the life of the process
    }();
    return *fallback;
}

void NewsImageCache::setInstance(NewsImageCache* cache) {
    currentInstance = cache;
}

QString NewsImageCache::folder() const {
    return QDir(settings_.rootDirectory).filePath(QLatin1String(cacheKey));
}

QString NewsImageCache::indexPath() const {
    return QDir(settings_.rootDirectory).filePath(QLatin1String(cacheKey) + QLatin1String(".json"));
}

// Looks at the index only; object() also checks that the file is still on disk.
bool NewsImageCache::holds(const QUrl& url) const {
    return objects_.contains(addressKey(url));
}

namespace {

// The window is not settled (for a screenshot) while an image is being fetched or decoded.
auto busyWhileLoading() {
    // The guard ends the activity when the calling coroutine finishes, by a return or by an
    // exception.
    ActivityTracker::instance().begin();
    return qScopeGuard([] { ActivityTracker::instance().end(); });
}

} // namespace

QCoro::Task<QSize> NewsImageCache::naturalSize(QUrl url) {
    const auto busy = busyWhileLoading();
    QCoro::Task<Object> loading = object(url);
    const Object found = co_await std::move(loading);
    co_return found.size;
}

QCoro::Task<QImage> NewsImageCache::image(QUrl url, QSize requested, NewsImageShape shape) {
    const QString key = QStringLiteral("%1|%2x%3|%4|%5")
                            .arg(addressKey(url))
                            .arg(requested.width())
                            .arg(requested.height())
                            .arg(shape.crop ? 1 : 0)
                            .arg(shape.radius);
    // A hit in memory returns before object() is asked, so it does not renew the use time of the
    // file.
    if (std::optional<QImage> held = decoded_.find(key))
        co_return *held;
    const auto busy = busyWhileLoading();
    QCoro::Task<Object> loading = object(url);
    const Object found = co_await std::move(loading);
    const QString path = QDir(folder()).filePath(found.file);
    // The worker gets copies and does not touch the cache object.
    QFuture<QImage> decoding = QtConcurrent::run(&workers_, [path, requested, shape] {
        lowerCurrentThreadPriority();
        return decodeNewsImage(path, requested, shape);
    });
    QPointer<NewsImageCache> self(this);
    const QImage decoded = co_await decoding;
    // A failed decode is not noted in failedAtMs_ and the file stays, so the next request decodes
    // it again without a download.
    if (decoded.isNull())
        throw NewsImageError("The image could not be decoded");
    if (self)
        self->decoded_.insert(key, decoded);
    co_return decoded;
}

// Touches `this` only where `self` says it still exists.
QCoro::Task<NewsImageCache::Object> NewsImageCache::object(QUrl url) {
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty())
        throw NewsImageError("Not an image address");
    const QString key = addressKey(url);
    if (const auto found = objects_.find(key); found != objects_.end()) {
        // The file can vanish while the index still lists it. The entry is then dropped and the
        // request goes on as if the image had never been stored.
        if (QFile::exists(QDir(folder()).filePath(found->file))) {
            touch(*found);
            Object copy = *found;
            co_return copy;
        }
        removeObject(key);
    }
    // With a failureBackoff count of 30000, a failure 29999 ms ago still refuses the request, and
    // one 30000 ms ago lets a new download start.
    if (const auto failed = failedAtMs_.find(key);
        failed != failedAtMs_.end() && nowMs() - *failed < settings_.failureBackoff.count())
        throw NewsImageError("The image failed a moment ago");

    QPointer<NewsImageCache> self(this);
    // The local shared pointer keeps the Pending alive after the downloading call has taken it out
    // of inFlight_.
    if (const std::shared_ptr<Pending> pending = inFlight_.value(key)) {
        auto done = qCoro(pending.get(), &Pending::done);
        co_await std::move(done);
        // Success alone is not enough: the object may have been evicted again before this waiter
        // resumes.
        if (!self || !pending->succeeded || !self->objects_.contains(key))
            throw NewsImageError("The image could not be fetched");
        Object copy = self->objects_.value(key);
        co_return copy;
    }

    const auto pending = std::make_shared<Pending>();
    // Nothing suspends between the lookup in inFlight_ and this insert, so two requests for one
    // address cannot both start a download.
    inFlight_.insert(key, pending);
    QCoro::Task<std::optional<Object>> downloading = download(url);
    std::optional<Object> fetched = co_await std::move(downloading);
    if (!self)
        throw NewsImageError("The image cache is gone");
    inFlight_.remove(key);
    if (fetched) {
        objects_.insert(key, *fetched);
        failedAtMs_.remove(key);
        // The new key is passed as the one to keep, so the image just fetched is not the one
        // thrown out.
        evictBeyondLimit(key);
        indexChanged();
    } else {
        failedAtMs_.insert(key, nowMs());
    }
    pending->succeeded = fetched.has_value();
    // Waiters may resume inside this emit, so objects_, inFlight_ and `succeeded` must all be up
    // to date before it. The code below uses only local values.
    emit pending->done();
    if (!fetched)
        throw NewsImageError("The image could not be fetched");
    co_return *fetched;
}

// Touches `this` only before its first suspension and where `self` says it still exists.
QCoro::Task<std::optional<NewsImageCache::Object>> NewsImageCache::download(QUrl url) {
    QPointer<NewsImageCache> self(this);
    // Copies of the settings and paths are taken now because the code after a wait may run without
    // the cache.
    const Settings settings = settings_;
    const QString directory = folder();
    const QString name = fileNameFor(addressKey(url));
    if (!preparePrivateFolder(settings.rootDirectory).isEmpty() ||
        !preparePrivateFolder(directory, FolderLink::refused).isEmpty())
        co_return std::nullopt;

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "image/*");
    request.setMaximumRedirectsAllowed(5);
    // The reply is a child of the manager, so this coroutine shares ownership of the manager.
    // Declared before the reply, it is released after it.
    const std::shared_ptr<QNetworkAccessManager> network = network_;
    const OwnedReply reply(network->get(request));
    reply->setReadBufferSize(1 << 20);

    // The body goes straight to a file as it arrives; an oversized one is refused before it is kept.
    QSaveFile file(QDir(directory).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        co_return std::nullopt;
    bool refused = false;
    qint64 received = 0;
    // Called from the reply's own signal handlers, so the abort is queued rather than run inside
    // them. The flag goes up at once and stops further chunks from being taken.
    const auto refuse = [&refused, r = reply.get()] {
        refused = true;
        QMetaObject::invokeMethod(r, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&, r = reply.get()] {
        if (!refused && declaresOversizedBody(*r, settings.maxBodyBytes))
            refuse();
    });
    // The limit is tested before the write: with a limit of 1000 bytes and 900 received, a chunk
    // of 200 makes 1100 and is not written. A short write, as on a full disk, refuses the download
    // too.
    const auto take = [&, r = reply.get()] {
        const QByteArray chunk = r->readAll();
        received += chunk.size();
        if (received > settings.maxBodyBytes || file.write(chunk) != chunk.size())
            refuse();
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        if (!refused)
            take();
    });

    const ReplyDeadline deadline(reply.get(), settings.timeLimit);
    auto finished = qCoro(reply.get()).waitForFinished();
    co_await std::move(finished);
    // Returning without commit() makes QSaveFile discard its temporary file, so no partial image
    // appears under the final name.
    if (refused || reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        co_return std::nullopt;
    // Takes what is still buffered after the last readyRead; this can also refuse the body, hence
    // the second test.
    take();
    if (refused || !file.commit())
        co_return std::nullopt;

    const QString path = file.fileName();
    if (!self) // the cache is gone: its folder may belong to another one now
        co_return std::nullopt;
    QFuture<QSize> reading = QtConcurrent::run(&self->workers_, [path] {
        lowerCurrentThreadPriority();
        return naturalImageSize(path);
    });
    const QSize size = co_await reading;
    // A body that does not give a valid image size is deleted and counts as a failed fetch, even
    // though the server answered 200.
    if (!size.isValid()) {
        QFile::remove(path);
        co_return std::nullopt;
    }
    if (!self) // the cache is gone: its folder may belong to another one now
        co_return std::nullopt;
    co_return Object{name, nowMs(), size};
}

void NewsImageCache::touch(Object& object) {
    object.usedMs = nowMs();
    indexChanged();
}

// `key` may refer into objects_ itself, as it does when evictBeyondLimit() calls, so it must not
// be used after the erase.
void NewsImageCache::removeObject(const QString& key) {
    const auto found = objects_.find(key);
    if (found == objects_.end())
        return;
    QFile::remove(QDir(folder()).filePath(found->file));
    objects_.erase(found);
    indexChanged();
}

void NewsImageCache::evictBeyondLimit(const QString& keep) {
    // Each round scans for the least recently used object other than `keep`. With a limit of 3 and
    // use times 10 (kept), 20, 30 and 40, the one at 20 goes. A limit below 1 counts as 1.
    while (objects_.size() > qsizetype(std::max(settings_.maxObjects, 1))) {
        auto oldest = objects_.end();
        for (auto it = objects_.begin(); it != objects_.end(); ++it)
            if (it.key() != keep && (oldest == objects_.end() || it->usedMs < oldest->usedMs))
                oldest = it;
        if (oldest == objects_.end())
            return;
        removeObject(oldest.key());
    }
}

void NewsImageCache::indexChanged() {
    indexDirty_ = true;
    // A running timer is not restarted, so steady changes cannot put the write off: changes at 0,
    // 400 and 900 ms are written together at about 1000 ms.
    if (!indexWrite_.isActive())
        indexWrite_.start();
}

void NewsImageCache::loadIndex() {
    QFile index(indexPath());
    if (index.open(QIODevice::ReadOnly)) {
        const QByteArray text = index.readAll();
        try {
            simdjson::dom::parser parser;
            const simdjson::dom::element root = parser.parse(text.constData(), size_t(text.size()));
            for (const simdjson::dom::element entry : root["objects"].get_array()) {
                const std::string_view url = entry["url"].get_string();
                const std::string_view file = entry["file"].get_string();
                const QString key = QString::fromUtf8(url.data(), qsizetype(url.size()));
                Object object{QString::fromUtf8(file.data(), qsizetype(file.size())),
                              entry["used"].get_int64(),
                              QSize(int(entry["width"].get_int64()), int(entry["height"].get_int64()))};
                // An entry counts only if its file name is the hash of its address, so the
                // removals below cannot be led to a file of another name.
                if (object.file == fileNameFor(key) && object.size.isValid())
                    objects_.insert(key, object);
            }
        } catch (const simdjson::simdjson_error&) {
            objects_.clear(); // an unreadable index starts an empty cache
        }
    }

    // A folder that is a link leads somewhere else: nothing there is the cache's to delete.
    if (QFileInfo(folder()).isSymLink()) {
        objects_.clear();
        return;
    }
    // The period is counted in seconds and the use times in milliseconds: 7 days are 604800, which
    // becomes 604800000.
    const qint64 staleBefore = nowMs() - qint64(settings_.stalePeriod.count()) * 1000;
    const QDir dir(folder());
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (it->usedMs < staleBefore || !dir.exists(it->file)) {
            QFile::remove(dir.filePath(it->file));
            it = objects_.erase(it);
            indexDirty_ = true;
        } else {
            ++it;
        }
    }
    evictBeyondLimit({});
    // Files of the cache that the index does not know (a run that ended before writing it, a download
    // cut short) are removed. Only files the cache makes, by their names: a link or any other file put
    // in its folder stays.
    static const QRegularExpression ownName(QStringLiteral("^[0-9a-f]{40}(\\.[A-Za-z0-9]{6})?$"));
    QSet<QString> known;
    for (const Object& object : std::as_const(objects_))
        known.insert(object.file);
    for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (!known.contains(file) && ownName.match(file).hasMatch())
            QFile::remove(dir.filePath(file));
    if (indexDirty_)
        writeIndex();
}

// When a write fails the dirty flag stays set, but the timer is stopped: the next change or the
// destructor tries again.
void NewsImageCache::writeIndex() {
    indexWrite_.stop();
    if (!indexDirty_)
        return;
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (auto it = objects_.cbegin(); it != objects_.cend(); ++it)
        objects.push_back({{"url", it.key().toStdString()},
                           {"file", it->file.toStdString()},
                           {"used", it->usedMs},
                           {"width", it->size.width()},
                           {"height", it->size.height()}});
    const nlohmann::ordered_json root{{"key", cacheKey}, {"objects", std::move(objects)}};
    if (!preparePrivateFolder(settings_.rootDirectory).isEmpty())
        return;
    // QSaveFile replaces the old index only on commit, so a failed write leaves the previous one
    // whole.
    QSaveFile file(indexPath());
    const std::string text = root.dump();
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit())
        indexDirty_ = false;
}

} // namespace halcyra

#include "news_image_cache.moc"
