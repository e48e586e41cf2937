#include "screen_scene.h"

#include "event_scenes.h"
#include "feed_view/feed_view.h"
#include "main/news_app.h"
#include "main/news_navigator.h"
#include "news_data/news_category.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace halcyra {

namespace {

// Pushes the feed of one category onto the application's navigation stack.
QString showCategoryFeed(QQuickItem* frame, const QString& category) {
    QQmlEngine* engine = qmlEngine(frame);
    NewsApp* root = engine ? NewsApp::create(engine, nullptr) : nullptr;
    if (!root)
        return QStringLiteral("the application has no root");
    if (!NewsCategory::all().contains(category))
        return QStringLiteral("no category '%1'").arg(category);
    root->navigator()->push(QStringLiteral("FeedView"), root->createFeed(category, false, nullptr));
    return {};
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
