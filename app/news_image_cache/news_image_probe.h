#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

// Learns the natural pixel size of a network image through NewsImageCache::instance(), for the
// components that may only draw an image once they know it. Setting another address drops the
// pending answer and clears the size; destroying the probe drops it too. A failure leaves the size
// at 0 × 0 and sets `failed`; nothing is asked again until the address changes.
class NewsImageProbe : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(int naturalWidth READ naturalWidth NOTIFY resultChanged)
    Q_PROPERTY(int naturalHeight READ naturalHeight NOTIFY resultChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY resultChanged)

  public:
    explicit NewsImageProbe(QObject* parent = nullptr) : QObject(parent) {}

    QString url() const { return url_; }
    void setUrl(const QString& url);
    int naturalWidth() const { return width_; }
    int naturalHeight() const { return height_; }
    bool failed() const { return failed_; }

  signals:
    void urlChanged();
    void resultChanged();

  private:
    void ask();

    QString url_;
    int width_ = 0;
    int height_ = 0;
    bool failed_ = false;
    int generation_ = 0;
};

} // namespace halcyra
