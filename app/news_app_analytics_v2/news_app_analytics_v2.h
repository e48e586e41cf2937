#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace halcyra {

enum class NewsV2Feature { searchUi, eventTimeline, translation, bookmarks };

// The code a feature is reported under.
QString featureCode(NewsV2Feature feature);

// Feature analytics. This build records and sends nothing: queuing completes with false, so the client never
// starts and every call completes with false. The language and width arguments are accepted and unused.
class NewsAppAnalyticsV2 : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    bool started() const { return started_; }
    int enqueueCalls() const { return enqueueCalls_; }

    // Overlapping calls share one queued start.
    QCoro::Task<bool> appStart(QString language, double width);
    QCoro::Task<bool> foreground(QString language, double width);
    QCoro::Task<bool> featureOpen(NewsV2Feature feature, QString language, double width);
    QCoro::Task<bool> operation(QString language, double width);
    QCoro::Task<bool> flush(QString language, double width);

  signals:
    void startSettled(bool result);
    // Each call of featureOpen and operation, whatever comes of it.
    void featureOpenAsked(halcyra::NewsV2Feature feature);
    void operationAsked();

  private:
    // Queues a session event (when `session`) or a feature event with `code`. Nothing is stored or sent.
    QCoro::Task<bool> enqueue(bool session, QString code);

    bool started_ = false;
    bool startInFlight_ = false;
    int enqueueCalls_ = 0;
};

} // namespace halcyra
