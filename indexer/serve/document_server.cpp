/*
 * Serves the files below one root, reading the file anew for each request, so a newly published
 * document goes out without a restart. A request passes from the catch-all GET route to answer(),
 * where fileFor() turns its path into a canonical file name or nothing; the result is a 404, a 304
 * or the bytes. bind() has to succeed before listen(), which then blocks its thread until another
 * thread calls stop(). mutex_ guards stopping_ and listening_, by which those two settle which
 * came first.
 */
#include "indexer/serve/document_server.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <httplib.h>

#include <chrono>

namespace halcyra::indexer {

namespace {

constexpr const char* shortLived = "public, max-age=60";
constexpr const char* immutable = "public, max-age=31536000, immutable";

// The file a request path names below the root, or empty when it names none that may be served.
QString fileFor(const QString& root, const std::string& requestPath) {
    // A NUL would end the name early in the file system calls, and a backslash separates folders
    // on some platforms.
    if (requestPath.find('\0') != std::string::npos || requestPath.find('\\') != std::string::npos)
        return {};
    const QStringList parts = QString::fromStdString(requestPath).split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    for (const QString& part : parts)
        if (part.startsWith(u'.'))
            return {};
    // Both sides are resolved, so the root may itself be a link. canonicalFilePath() is empty for
    // a missing file, and the slash added to the root keeps "/srv/out" from matching
    // "/srv/out-old/a.json".
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QFileInfo file(root + u'/' + parts.join(u'/'));
    const QString canonical = file.canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonical.isEmpty() || !canonical.startsWith(canonicalRoot + u'/') ||
        !file.isFile())
        return {};
    return canonical;
}

bool isCursorPage(const std::string& requestPath) {
    // "/news/p1/feeds/en/world-17.json" matches; "/news/p1/feeds/en/world.json" has no dash and
    // stays short-lived.
    static const QRegularExpression page(QStringLiteral("^/news/[^/]+/feeds/[^/]+/[^/-]+-[^/]+\\.json$"));
    return page.match(QString::fromStdString(requestPath)).hasMatch();
}

// True when an If-None-Match list names the tag (or is "*").
bool namesTag(const std::string& ifNoneMatch, const std::string& tag) {
    for (QString candidate : QString::fromStdString(ifNoneMatch).split(u',')) {
        candidate = candidate.trimmed();
        // The weak mark is dropped, so W/"ab" equals "ab"; the quotes are part of the tag on both
        // sides.
        if (candidate.startsWith(QLatin1String("W/")))
            candidate = candidate.mid(2);
        if (candidate == QLatin1String("*") || candidate.toStdString() == tag)
            return true;
    }
    return false;
}

void answer(const QString& root, const httplib::Request& request, httplib::Response& response) {
    const QString path = fileFor(root, request.path);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        response.status = 404;
        response.set_content("not found\n", "text/plain; charset=utf-8");
        return;
    }
    // The tag and the body come from this one read, so they agree even if the file is replaced
    // meanwhile.
    const QByteArray bytes = file.readAll();
    const std::string tag =
        '"' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(32).toStdString() +
        '"';
    // Set before the 304 check, so that a 304 also carries the tag and renews the caching time.
    response.set_header("ETag", tag);
    response.set_header("Cache-Control", isCursorPage(request.path) ? immutable : shortLived);
    response.set_header("X-Content-Type-Options", "nosniff");
    if (request.has_header("If-None-Match") && namesTag(request.get_header_value("If-None-Match"), tag)) {
        response.status = 304;
        return;
    }
    const char* type = path.endsWith(QLatin1String(".json")) ? "application/json; charset=utf-8"
                                                             : "application/octet-stream";
    response.set_content(bytes.toStdString(), type);
}

} // namespace

DocumentServer::DocumentServer(QString root)
    : root_(std::move(root)), server_(std::make_unique<httplib::Server>()) {
    // cpp-httplib answers HEAD with the GET handler, without the body.
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        answer(root_, request, response);
    });
    const auto notAllowed = [](const httplib::Request&, httplib::Response& response) {
        response.status = 405;
        response.set_header("Allow", "GET, HEAD");
    };
    server_->Post(".*", notAllowed);
    server_->Put(".*", notAllowed);
    server_->Patch(".*", notAllowed);
    server_->Delete(".*", notAllowed);
    server_->Options(".*", notAllowed);
}

DocumentServer::~DocumentServer() {
    stop();
}

bool DocumentServer::bind(int port) {
    if (port == 0) {
        const int bound = server_->bind_to_any_port("127.0.0.1");
        if (bound <= 0)
            return false;
        port_ = bound;
        return true;
    }
    if (!server_->bind_to_port("127.0.0.1", port))
        return false;
    port_ = port;
    return true;
}

void DocumentServer::listen() {
    {
        // Check and set share one lock: a stop() either comes first and is seen here, or finds
        // listening_ true and waits. The lock is released before serving, because stop() needs it.
        std::lock_guard lock(mutex_);
        if (stopping_ || port_ == 0)
            return;
        listening_ = true;
    }
    server_->listen_after_bind();
    std::lock_guard lock(mutex_);
    listening_ = false;
    listenEnded_.notify_all();
}

void DocumentServer::stop() {
    // wait_for() gives the lock up while it waits, which lets listen() clear listening_. stopping_
    // is not reset, so a stopped server cannot serve again.
    std::unique_lock lock(mutex_);
    stopping_ = true;
    // listen() may not have started serving yet, and a stop before that is lost: ask until it ends.
    while (listening_) {
        server_->stop();
        listenEnded_.wait_for(lock, std::chrono::milliseconds(10));
    }
}

} // namespace halcyra::indexer
