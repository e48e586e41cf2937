#include "screen_scene.h"

#include "feed_view/feed_view.h"
#include "local_store/local_news_store.h"
#include "main/activity_tracker.h"
#include "main/news_app.h"
#include "main/news_shell.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

namespace halcyra {

namespace {

NewsApp* rootOf(QQuickItem* frame) {
    QQmlEngine* engine = qmlEngine(frame);
    return engine ? NewsApp::create(engine, nullptr) : nullptr;
}

NewsShell* shellOf(QQuickItem* frame) {
    NewsApp* root = rootOf(frame);
    return root ? root->shell() : nullptr;
}

// Waits (at most 20 s) until the Today feed has loaded stories, keeping the window busy meanwhile so
// that the screenshot waits too; then runs `then` with them.
QString withTodayStories(QQuickItem* frame, std::function<void(NewsShell&, const QList<NewsArticle>&)> then) {
    QPointer<NewsShell> shell = shellOf(frame);
    if (!shell)
        return QStringLiteral("the application shows no shell");
    ActivityTracker::instance().begin();
    auto* poll = new QTimer(shell);
    const QDeadlineTimer deadline(20000);
    QObject::connect(poll, &QTimer::timeout, shell, [shell, poll, deadline, then] {
        FeedView* feed = shell->feed();
        const bool loaded = feed && !feed->loading() && !feed->displayStories().isEmpty();
        if (!loaded && !deadline.hasExpired())
            return;
        poll->deleteLater();
        if (loaded)
            then(*shell, feed->displayStories());
        ActivityTracker::instance().end();
    });
    poll->start(20);
    return {};
}

QString showTab(QQuickItem* frame, int tab) {
    NewsShell* shell = shellOf(frame);
    if (!shell)
        return QStringLiteral("the application shows no shell");
    shell->selectTab(tab);
    return {};
}

const QList<ScreenScene>& scenes() {
    static const QList<ScreenScene> all{
        {QStringLiteral("today"), QStringLiteral("the Today feed, as the program starts"),
         [](QQuickItem*, const QString&) { return QString(); }},
        {QStringLiteral("categories"), QStringLiteral("the Categories tab"),
         [](QQuickItem* frame, const QString&) { return showTab(frame, NewsShell::categoriesTab); }},
        {QStringLiteral("category"),
         QStringLiteral("category:ID  the Categories tab on one category (e.g. category:science)"),
         [](QQuickItem* frame, const QString& id) {
             NewsShell* shell = shellOf(frame);
             if (!shell)
                 return QStringLiteral("the application shows no shell");
             shell->showCategory(id);
             return shell->category() == id ? QString() : QStringLiteral("no category '%1'").arg(id);
         }},
        {QStringLiteral("search"),
         QStringLiteral("search[:QUERY]  the Search tab, with the results of QUERY"),
         [](QQuickItem* frame, const QString& query) {
             NewsShell* shell = shellOf(frame);
             if (!shell)
                 return QStringLiteral("the application shows no shell");
             shell->selectTab(NewsShell::searchTab);
             shell->setSearchQuery(query);
             shell->runSearch();
             return QString();
         }},
        {QStringLiteral("saved"),
         QStringLiteral("the Saved tab, with the first three stories of Today saved"),
         [](QQuickItem* frame, const QString&) {
             NewsApp* root = rootOf(frame);
             return withTodayStories(frame, [root](NewsShell& shell, const QList<NewsArticle>& stories) {
                 for (const NewsArticle& story : stories.mid(0, 3))
                     root->store().updateStory(story, {.saved = true});
                 shell.selectTab(NewsShell::savedTab);
             });
         }},
        {QStringLiteral("reader"), QStringLiteral("the first story of Today opened from the feed"),
         [](QQuickItem* frame, const QString&) {
             return withTodayStories(frame, [](NewsShell& shell, const QList<NewsArticle>& stories) {
                 shell.openArticle(stories.first(), shell.layout().inlineReading());
             });
         }},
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
