#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace halcyra {

// The application-wide "something is loading" signal. Controllers and QML raise it around each
// load with begin() and end(); the window counts as settled when it has not been busy for a while.
class ActivityTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  public:
    static ActivityTracker& instance();
    static ActivityTracker* create(QQmlEngine*, QJSEngine*);

    bool busy() const { return running_ > 0; }

    Q_INVOKABLE void begin();
    // Ends one load begun with begin(); an end without a begin is ignored.
    Q_INVOKABLE void end();

  signals:
    void busyChanged(bool busy);

  private:
    ActivityTracker() = default;

    int running_ = 0;
};

} // namespace halcyra
