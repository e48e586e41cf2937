#include "screen_scene.h"

#include "event_scenes.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace halcyra {

namespace {

// Pushes a page holding the feed of one category onto the application's navigation stack.
QString showCategoryFeed(QQuickItem* frame, const QString& category) {
    QQuickItem* navigation = ScreenScene::findItem(frame, QStringLiteral("navigation"));
    QQmlEngine* engine = qmlEngine(frame);
    if (!navigation || !engine)
        return QStringLiteral("the application has no navigation stack");
    QQmlComponent component(engine);
    component.setData("import QtQuick\n"
                      "import QtQuick.Controls\n"
                      "import Halcyra\n"
                      "Page {\n"
                      "    id: page\n"
                      "    property string category\n"
                      "    background: Rectangle { color: NewsApp.theme.palette.content }\n"
                      "    FeedView {\n"
                      "        anchors.fill: parent\n"
                      "        controller: NewsApp.createFeed(page.category, false, page)\n"
                      "    }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/halcyra-screens/CategoryPage.qml")));
    if (!component.isReady())
        return component.errorString();
    QObject* page = component.createWithInitialProperties({{QStringLiteral("category"), category}});
    if (!page)
        return component.errorString();
    QJSValue stack = engine->toScriptValue(navigation);
    const QJSValue pushed =
        stack.property(QStringLiteral("push")).callWithInstance(stack, {engine->toScriptValue(page)});
    return pushed.isError() ? pushed.toString() : QString();
}

const QList<ScreenScene>& scenes() {
    static const QList<ScreenScene> all{
        {QStringLiteral("today"), QStringLiteral("the Today feed, as the program starts"),
         [](QQuickItem*, const QString&) { return QString(); }},
        {QStringLiteral("category"),
         QStringLiteral("category:ID  the feed of one category (e.g. category:science)"), showCategoryFeed},
        {QStringLiteral("event"),
         QStringLiteral("event:KEY[:condensed]  the timeline of a demo event (e.g. event:tidal-barrier)"),
         showEventTimeline},
        {QStringLiteral("followed"),
         QStringLiteral("followed  the followed events (every demo event followed)"), showFollowedEvents},
    };
    return all;
}

} // namespace

ScreenScene ScreenScene::find(const QString& name, QString& argument) {
    const QString base = name.section(u':', 0, 0);
    argument = name.section(u':', 1);
    for (const ScreenScene& scene : scenes()) {
        if (scene.name == base)
            return scene;
    }
    return {};
}

QQuickItem* ScreenScene::findItem(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem* next = pending.takeLast();
        if (next->objectName() == name)
            return next;
        pending += next->childItems();
    }
    return nullptr;
}

QStringList ScreenScene::help() {
    QStringList lines;
    for (const ScreenScene& scene : scenes())
        lines.append(QStringLiteral("  %1").arg(scene.description));
    return lines;
}

} // namespace halcyra
