#include "main/bounded_reply_body.h"

#include <QNetworkRequest>

#include <algorithm>

namespace halcyra {

namespace {

// The transfer reads at most this far ahead of what the body has taken.
constexpr qint64 readAheadBytes = 1 << 20;

// The declared length counts only when it is the body's own, not that of a compressed transfer.
bool declaresMoreThan(const QNetworkReply& reply, qint64 limit) {
    if (reply.hasRawHeader("content-encoding"))
        return false;
    bool ok = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    return ok && length > limit;
}

} // namespace

BoundedReplyBody::BoundedReplyBody(QNetworkReply* reply, qint64 limit) : reply_(reply), limit_(limit) {
    reply_->setReadBufferSize(std::min(limit_ + 1, readAheadBytes));
    metaData_ = QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_, [this] {
        if (!exceeded_ && declaresMoreThan(*reply_, limit_))
            refuse();
    });
    readyRead_ = QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this] { read(); });
}

BoundedReplyBody::~BoundedReplyBody() {
    QObject::disconnect(metaData_);
    QObject::disconnect(readyRead_);
}

void BoundedReplyBody::read() {
    if (exceeded_)
        return;
    body_ += reply_->readAll();
    if (body_.size() > limit_)
        refuse();
}

void BoundedReplyBody::refuse() {
    exceeded_ = true;
    body_.clear();
    // Not from inside the reply's own signal.
    QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
}

QByteArray BoundedReplyBody::take() {
    read();
    return exceeded_ ? QByteArray() : std::move(body_);
}

} // namespace halcyra
