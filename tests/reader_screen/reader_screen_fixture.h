#pragma once

// The reader screen as the program shows it: the real window offscreen with its root and services,
// the translation host on an in-memory engine, publisher pages on a loopback server, and the in-app
// browser behind a recording launcher. Readers are pushed with the root's navigator, or shown
// embedded the way the shell shows them.

#include "local_ranking/local_ranking_engine.h"
#include "local_store/local_news_store.h"
#include "main/news_navigator.h"
#include "main/root_fixture.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "reader_extraction/reader_result.h"
#include "reader_screen/reader_screen.h"
#include "runner/memory_translation_engine.h"
#include "support/local_http_server.h"
#include "support/recording_url_launcher.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>

namespace halcyra::testing {

// A story whose publisher page is `originalUrl`.
inline NewsArticle story(const QString& id,
                         const QString& originalUrl = QStringLiteral("https://pub.example/a"),
                         NewsArticle::Fields fields = {}) {
    fields.article_id = id;
    fields.source_id = QStringLiteral("src-") + id;
    fields.source_name = QStringLiteral("Daily Example · World");
    if (fields.title.isEmpty())
        fields.title = QStringLiteral("Harbour reopens after the storm");
    fields.original_url = originalUrl;
    fields.canonical_url = QStringLiteral("https://daily.example/") + id;
    if (fields.language.isEmpty())
        fields.language = QStringLiteral("en");
    if (fields.category.isEmpty())
        fields.category = QStringLiteral("world");
    fields.published_at = QDateTime(QDate(2026, 3, 7), QTime(8, 30), Qt::UTC);
    return NewsArticle(std::move(fields));
}

// A result of the given blocks; its text joins the texts of the blocks that are not images.
inline ReaderResult resultOf(std::vector<ReaderBlock> blocks) {
    ReaderResult result;
    QStringList texts;
    for (const ReaderBlock& block : blocks) {
        if (!block.isImage())
            texts.append(block.text);
    }
    result.text = texts.join(QStringLiteral("\n\n"));
    result.blocks = std::move(blocks);
    return result;
}

// `count` paragraphs of about `length` characters each, numbered from 1.
inline ReaderResult paragraphs(int count, int length = 400) {
    std::vector<ReaderBlock> blocks;
    for (int i = 1; i <= count; ++i) {
        QString text = QStringLiteral("Paragraph %1. ").arg(i);
        while (text.size() < length)
            text += QStringLiteral("The harbour master counted the boats again before noon. ");
        blocks.push_back(ReaderBlock::textBlock(ReaderBlock::paragraph, text.trimmed()));
    }
    return resultOf(std::move(blocks));
}

class ReaderScreenTest : public RootFixture {
  protected:
    void SetUp() override {
        translationEngine = engine;
        windowSize = QSize(1000, 760);
        ASSERT_NO_FATAL_FAILURE(startReady());
    }

    void TearDown() override {
        navigator().popToFirst();
        for (QQuickItem* page : embeddedPages) {
            if (page)
                delete page;
        }
        RootFixture::TearDown();
    }

    LocalNewsStore& store() const { return app->store(); }
    NewsNavigator& navigator() const { return *app->navigator(); }
    LocalRankingEngine& ranking() const { return *app->recommendation(); }

    // The inputs the shell would give; the clock is the test's.
    ReaderScreen::Inputs inputs(const NewsArticle& article) {
        return ReaderScreen::Inputs{.article = article,
                                    .store = store(),
                                    .repository = *app->repository(),
                                    .translator = *app->translator(),
                                    .ranking = ranking(),
                                    .webCore = webCore,
                                    .navigator = navigator(),
                                    .language = QStringLiteral("en"),
                                    .clock = [this] { return clockMs; }};
    }

    // Pushes a full-window reader and returns its controller.
    QPointer<ReaderScreen> push(ReaderScreen::Inputs in) {
        auto* reader = new ReaderScreen(std::move(in));
        navigator().push(QStringLiteral("ReaderScreen"), reader);
        return reader;
    }
    QPointer<ReaderScreen> push(const NewsArticle& article) { return push(inputs(article)); }

    // Shows a reader inside the window the way the shell embeds it, `width` wide (0: the window's
    // width); the page owns the controller.
    QPointer<ReaderScreen> embed(ReaderScreen::Inputs in, double width = 0) {
        in.embedded = true;
        auto* reader = new ReaderScreen(std::move(in));
        QQmlComponent component(qmlEngine(frame()),
                                QUrl(QStringLiteral("qrc:/qt/qml/Halcyra/ReaderScreen.qml")));
        EXPECT_TRUE(component.isReady()) << qPrintable(component.errorString());
        if (!component.isReady())
            return nullptr;
        auto* page = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue(reader)}}));
        reader->setParent(page);
        page->setParentItem(frame());
        page->setSize(QSizeF(width > 0 ? width : frame()->width(), frame()->height()));
        page->setZ(10);
        embeddedPages.append(page);
        return reader;
    }

    // Waits until the reader has loaded (a result or none) and its page has been drawn.
    bool loaded(const QPointer<ReaderScreen>& reader) {
        return QTest::qWaitFor([&] { return !reader || !reader->loading(); }) && reader && waitForFrame();
    }

    // The item named `name` anywhere in the window, dialogs included.
    QQuickItem* anywhere(const QString& name) const {
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            if (next->objectName() == name && next->isVisible())
                return next;
            pending += next->childItems();
        }
        return nullptr;
    }

    // The dialog (or other popup) that shows `content`, or none.
    static QObject* popupOf(QQuickItem* content) {
        for (QQuickItem* item = content; item; item = item->parentItem()) {
            if (item->parent() && item->parent()->inherits("QQuickPopup"))
                return item->parent();
        }
        return nullptr;
    }

    // The texts of the visible paragraphs of the article, in reading order.
    QStringList shownParagraphs() const {
        QList<QQuickItem*> found;
        QList<QQuickItem*> pending{item(QStringLiteral("readerContent"))};
        while (!pending.isEmpty() && pending.first()) {
            QQuickItem* next = pending.takeFirst();
            if (next->objectName() == u"readerParagraph" && next->isVisible())
                found.append(next);
            pending += next->childItems();
        }
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        QStringList texts;
        for (QQuickItem* paragraph : found)
            texts.append(paragraph->property("text").toString());
        return texts;
    }

    // Presses a control the way the keyboard does.
    static void click(QQuickItem* control) {
        ASSERT_NE(control, nullptr);
        QMetaObject::invokeMethod(control, "clicked");
    }

    void cache(const NewsArticle& article, const QString& body) {
        store().cacheReader(article.article_id(), article.canonical_url(), body);
    }
    void cache(const NewsArticle& article, const ReaderResult& result) {
        cache(article, result.toJsonText());
    }

    // The rowid and body of an article's row in the reader cache (rowid 0: no row).
    std::pair<qint64, QString> cacheRow(const QString& articleId) {
        SQLite::Statement query(
            store().db(), "SELECT rowid, body FROM reader_cache_region WHERE pool='global' AND article_id=?");
        query.bind(1, articleId.toStdString());
        if (!query.executeStep())
            return {0, {}};
        return {query.getColumn(0).getInt64(), QString::fromStdString(query.getColumn(1).getString())};
    }

    // Signals recorded for an article, oldest first, as "kind" or "kind value" for dwell.
    QStringList signalsOf(const QString& articleId) {
        QStringList kinds;
        const auto rows = store().recommendationEvents();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            if (it->article_id != articleId)
                continue;
            kinds.append(it->kind == u"dwell" ? it->kind + u' ' + QString::number(it->value) : it->kind);
        }
        return kinds;
    }

    std::shared_ptr<MemoryTranslationEngine> engine = std::make_shared<MemoryTranslationEngine>();
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    MacCorvaneWebCore webCore{launcher};
    LocalHttpServer publisher;
    qint64 clockMs = 1'000'000;
    QList<QPointer<QQuickItem>> embeddedPages;
};

} // namespace halcyra::testing
