/*
 * Checks that QML and C++ reach the same ActivityTracker, and that busy stays true until each
 * begin() has met its end().
 */
#include "main/activity_tracker.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace halcyra;

TEST(ActivityTracker, QmlAndCppShareOneBusySignal) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // The binding on busy is updated through the change signal, so reading the property later also
    // tests that QML was told.
    component.setData("import QtQml\nimport Halcyra\nQtObject {\n"
                      "  property bool busy: ActivityTracker.busy\n"
                      "  function load() { ActivityTracker.begin() }\n"
                      "  function done() { ActivityTracker.end() }\n}",
                      QUrl());
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr);

    ActivityTracker& activity = ActivityTracker::instance();
    QSignalSpy changes(&activity, &ActivityTracker::busyChanged);
    QMetaObject::invokeMethod(object.get(), "load");
    activity.begin();
    EXPECT_TRUE(object->property("busy").toBool());
    QMetaObject::invokeMethod(object.get(), "done");
    EXPECT_TRUE(activity.busy());
    activity.end();
    EXPECT_FALSE(object->property("busy").toBool());
    // Were the count to fall to -1 here, the next begin() would only bring it back to 0 and busy
    // would stay false.
    activity.end(); // one end too many is ignored
    activity.begin();
    EXPECT_TRUE(activity.busy());
    activity.end();
    // The signal comes only when busy flips: on, off, on, off. The nested begin() and the surplus
    // end() add nothing.
    EXPECT_EQ(changes.count(), 4);
}
