/*
 * Opens readers on prepared articles and checks what reaches the window, the store, the loopback
 * publisher and the launcher. Most tests put a result in the reader cache first, so that loading
 * needs no download; the loading tests mostly serve a publisher page instead and count its
 * requests. Cache rows, story states and routes must be in place before the reader is pushed,
 * because it reads them while opening. Readers load and close asynchronously, so tests wait on a
 * condition before they look at items or signals. Time comes from the fixture's clock, which moves
 * when a test adds to it.
 */
#include "l10n/app_localizations.h"
#include "reader_extraction/reader_test_support.h"
#include "reader_screen_fixture.h"
#include "runner/translation_engine.h"

#include <QQuickWindow>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace halcyra::testing {
namespace {

// A publisher page that extraction accepts: a headline and four long paragraphs.
std::string publisherPage() {
    return page(QStringLiteral("<article><h1>Harbour reopens after the storm</h1>") + para(600, u'a') +
                para(600, u'b') + para(600, u'c') + para(600, u'd') + QStringLiteral("</article>"))
        .toStdString();
}

// --- loading ---

TEST_F(ReaderScreenTest, ExtractsOnceThenOpensFromTheCacheWithoutNetworkOrSecondWrite) {
    // The route must exist before the push, which starts the download. The story's original URL
    // points at the loopback server, while its canonical URL stays a different address.
    publisher.route("/a", HttpRoute::html(publisherPage()));
    const NewsArticle article = story(QStringLiteral("s1"), publisher.url("/a"));

    QPointer<ReaderScreen> first = push(article);
    ASSERT_TRUE(loaded(first));
    ASSERT_TRUE(first->hasResult());
    EXPECT_EQ(publisher.requestCount("/a"), 1);
    // The rowid is kept along with the body, so that the second opening can be compared with the
    // very row the first one wrote.
    const auto [rowid, body] = cacheRow(article.article_id());
    ASSERT_NE(rowid, 0);
    EXPECT_EQ(body, first->result()->toJsonText());
    EXPECT_FALSE(shownParagraphs().isEmpty());

    navigator().close(first);
    // Closing does not destroy the reader at once. The QPointer turns null when the object is
    // gone, so from here on nothing can come from the first reader's memory.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }));

    QPointer<ReaderScreen> second = push(article);
    ASSERT_TRUE(loaded(second));
    ASSERT_TRUE(second->hasResult());
    EXPECT_EQ(second->result()->toJsonText(), body);
    EXPECT_EQ(publisher.requestCount("/a"), 1) << "no download for a story read before";
    // Together with the unchanged request count, the same rowid shows that the second reader took
    // its result from the stored row.
    EXPECT_EQ(cacheRow(article.article_id()).first, rowid) << "the cached result is not written again";
}

// Four unusable cache bodies, each under its own article. The stale and mistyped ones start as
// valid results with one member changed, so that the member alone causes the miss.
TEST_F(ReaderScreenTest, DamagedOrStaleCacheEntriesAreMissesAndReplaced) {
    publisher.route("/a", HttpRoute::html(publisherPage()));
    nlohmann::ordered_json stale = paragraphs(3).toJson();
    stale["version"] = 1;
    nlohmann::ordered_json mistyped = paragraphs(3).toJson();
    mistyped["blocks"] = "none";
    const std::vector<std::pair<const char*, std::string>> bodies = {
        {"stale version", stale.dump()},
        {"not JSON", "{\"version\":2,"},
        {"not an object", "[2]"},
        {"wrong types", mistyped.dump()},
    };
    // Requests add up over the rows because they share one route. The count is raised before it is
    // compared, so the rows expect 1, 2, 3 and 4 downloads; a body accepted from the cache would
    // leave the server one behind.
    int requests = 0;
    for (const auto& [name, body] : bodies) {
        const NewsArticle article = story(QString::fromLatin1(name), publisher.url("/a"));
        cache(article, QString::fromStdString(body));
        QPointer<ReaderScreen> reader = push(article);
        ASSERT_TRUE(loaded(reader)) << name;
        EXPECT_TRUE(reader->hasResult()) << name;
        EXPECT_EQ(publisher.requestCount("/a"), ++requests) << name;
        // The fresh result must have taken the place of the damaged body, otherwise the story
        // would be downloaded again at each opening.
        EXPECT_EQ(cacheRow(article.article_id()).second, reader->result()->toJsonText()) << name;
        // The page is removed before the next row, so that later lookups by item name cannot find
        // the previous reader.
        navigator().popToFirst();
    }
}

TEST_F(ReaderScreenTest, APageThatIsNotHtmlShowsTheUnavailableViewWithRetryAndTheOriginal) {
    // The request succeeds with status 200, so it is the content type and body that make
    // extraction fail, not the connection.
    publisher.route("/a", {200, {{"Content-Type", "application/json"}}, "{}"});
    const NewsArticle article = story(QStringLiteral("s1"), publisher.url("/a"));
    QPointer<ReaderScreen> reader = push(article);
    ASSERT_TRUE(loaded(reader));
    EXPECT_FALSE(reader->hasResult());
    EXPECT_TRUE(item(QStringLiteral("readerUnavailable"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("readerContent"))->isVisible());
    // The lookup returns null both for a missing item and for an invisible one, so either way of
    // withholding the button passes.
    EXPECT_FALSE(anywhere(QStringLiteral("translateButton"))) << "nothing to translate";
    // Rowid 0 means no row: a failure is not remembered, which is what lets a retry ask the
    // publisher again.
    EXPECT_EQ(cacheRow(article.article_id()).first, 0);

    click(item(QStringLiteral("readerRetryButton")));
    // Both conditions are needed. The server counts the request before the reader has dealt with
    // the answer, so the count alone could be 2 while loading is still under way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return publisher.requestCount("/a") == 2 && !reader->loading(); }));
    EXPECT_FALSE(reader->hasResult());

    click(item(QStringLiteral("readerOriginalButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher->launched.size() == 1; }));
    // The launched address carries the page in its `url` query parameter, percent-encoded, hence
    // the full decoding. It is the canonical URL that is opened, not the loopback address used for
    // extraction.
    EXPECT_EQ(QUrlQuery(launcher->launched[0]).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded),
              article.canonical_url());
}

// The article comes from the cache, so its made-up publisher address is never requested and the
// message can only stem from the launcher's refusal.
TEST_F(ReaderScreenTest, AFailingBrowserShowsTheUnavailableMessage) {
    launcher->registered = RecordingUrlLauncher::Answer::no;
    const NewsArticle article = story(QStringLiteral("s1"));
    cache(article, paragraphs(3));
    QPointer<ReaderScreen> reader = push(article);
    ASSERT_TRUE(loaded(reader));
    click(item(QStringLiteral("originalLink")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !navigator().lastMessage().isEmpty(); }));
    EXPECT_EQ(navigator().lastMessage(), qtTrId("readerUnavailable"));
}

// --- reading progress ---

TEST_F(ReaderScreenTest, TheStoredPositionIsRestoredAfterTheFirstFrameFromAbove002) {
    // The two rows lie on either side of the limit: 0.5 is restored, while exactly 0.02 is not
    // above it and leaves the article at the top.
    struct Row {
        double stored;
        double expected;
    };
    for (const Row row : {Row{0.5, 0.5}, Row{0.02, 0.0}}) {
        const NewsArticle article = story(QStringLiteral("p%1").arg(row.stored));
        cache(article, paragraphs(30));
        // Stored before the push, since the reader takes its starting position from the story
        // state.
        store().updateStory(article, {.read = true, .progress = row.stored});
        QPointer<ReaderScreen> reader = push(article);
        ASSERT_TRUE(loaded(reader));
        QQuickItem* content = item(QStringLiteral("readerContent"));
        ASSERT_NE(content, nullptr);
        // Gives the position as a fraction of the scrollable height, or -1 while there is none.
        // With -1, an article that is not laid out yet matches neither 0.5 nor 0.0.
        const auto position = [&] {
            const double extent = content->property("maxScroll").toDouble();
            return extent > 0 ? content->property("contentY").toDouble() / extent : -1;
        };
        if (row.expected > 0) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(position() - row.expected) < 0.01; }))
                << row.stored << ": at " << position();
        } else {
            // There is no event to wait for when nothing should happen. Two more frames give a
            // wrongly restored position time to show before the check.
            ASSERT_TRUE(waitForFrame());
            ASSERT_TRUE(waitForFrame());
            EXPECT_EQ(position(), 0.0) << row.stored;
        }
        navigator().popToFirst();
    }
}

TEST_F(ReaderScreenTest, ScrollingBackAndForthToTheEndCompletesOnceAndStoresFullProgress) {
    const NewsArticle article = story(QStringLiteral("s1"));
    cache(article, paragraphs(30));
    QPointer<ReaderScreen> reader = push(article);
    ASSERT_TRUE(loaded(reader));
    QQuickItem* content = item(QStringLiteral("readerContent"));
    const double extent = content->property("maxScroll").toDouble();
    // Guards the test itself: with too little to scroll, the fractions below would not be clearly
    // separate positions.
    ASSERT_GT(extent, 1000);

    // The position reaches the end region, falls back to 0.5, returns, falls to 0.2 and returns
    // again. Crossing the completion limit several times must still record one signal.
    for (double fraction : {0.3, 0.95, 0.5, 0.92, 0.2, 0.97, 1.0}) {
        // Each step moves the clock by exactly the 1.5 s write interval, so no position is dropped
        // for coming too early, and the last one, 1.0, is stored.
        clockMs += 1500;
        content->setProperty("contentY", fraction * extent);
    }
    // The reader is still open, so no dwell signal is in the list yet.
    EXPECT_EQ(signalsOf(article.article_id()), QStringList({"complete"}));
    const auto state = store().storyState(article.article_id());
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->read);
    EXPECT_DOUBLE_EQ(state->progress, 1.0);

    // Within 1.5 s of the last write nothing is written.
    clockMs += 1499;
    // One millisecond short of the interval, so moving back to 0.1 leaves the stored 1.0 as it
    // was.
    content->setProperty("contentY", 0.1 * extent);
    EXPECT_DOUBLE_EQ(store().storyState(article.article_id())->progress, 1.0);
}

// Short visits without progress count as a skip, short ones with some progress send nothing, and
// longer ones send a dwell in whole seconds.
TEST_F(ReaderScreenTest, ClosingSendsSkipOrDwellByTheTimeOpenAndTheProgress) {
    struct Row {
        const char* name;
        qint64 openMs;
        double scrolledTo;
        QStringList expected;
    };
    // Dwell drops the fraction: 10,900 ms gives 10, not 11. In the second row, progress 0.2 is
    // enough to prevent the skip, though 3 s is too short for a dwell.
    const std::vector<Row> rows = {
        {"3 s without scrolling", 3000, 0, {"skip"}},
        {"3 s with progress 0.2", 3000, 0.2, {}},
        {"10 s", 10'000, 0, {"dwell 10"}},
        {"10.9 s with progress 0.6", 10'900, 0.6, {"dwell 10"}},
    };
    for (const Row& row : rows) {
        // An article of its own for each row keeps the recorded signals apart, as they are looked
        // up by article id.
        const NewsArticle article = story(QString::fromLatin1(row.name));
        cache(article, paragraphs(30));
        QPointer<ReaderScreen> reader = push(article);
        ASSERT_TRUE(loaded(reader)) << row.name;
        if (row.scrolledTo > 0) {
            QQuickItem* content = item(QStringLiteral("readerContent"));
            content->setProperty("contentY", row.scrolledTo * content->property("maxScroll").toDouble());
        }
        // The clock moves before the close, because the time open is measured when the reader goes
        // away. Time really spent in the test does not count.
        clockMs += row.openMs;
        navigator().close(reader);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader.isNull(); })) << row.name;
        EXPECT_EQ(signalsOf(article.article_id()), row.expected) << row.name;
    }
}

// --- the header ---

TEST_F(ReaderScreenTest, TheSummaryIsShownOnlyWhenItDiffersFromTheTextAndNotInCompact) {
    const ReaderResult longText = paragraphs(6); // 2,400 characters: magazine for society stories
    // One paragraph has 404 characters: 13 for its number, seven sentences of 56, less the
    // trailing space. That is short enough for the compact template.
    const ReaderResult shortText = paragraphs(1);
    // Must match the start of the text built by paragraphs() word for word; otherwise the first
    // row would test a summary that differs.
    const QString firstSentence =
        QStringLiteral("Paragraph 1. The harbour master counted the boats again before noon.");
    struct Row {
        const char* name;
        QString summary;
        ReaderResult result;
        bool shown;
    };
    const std::vector<Row> rows = {
        {"the text's first sentence", firstSentence, longText, false},
        {"a summary of its own", QStringLiteral("Boats return to a rebuilt quay."), longText, true},
        {"a summary of its own in the compact template", QStringLiteral("Boats return."), shortText, false},
    };
    for (const Row& row : rows) {
        // The category and the text length together choose the template, so the rows share a
        // category and differ in length. The original URL can be empty because the result is
        // cached.
        const NewsArticle article = story(QString::fromLatin1(row.name), {},
                                          {.summary = row.summary, .category = QStringLiteral("society")});
        cache(article, row.result);
        QPointer<ReaderScreen> reader = push(article);
        ASSERT_TRUE(loaded(reader)) << row.name;
        QQuickItem* summary = item(QStringLiteral("readerSummary"));
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->isVisible(), row.shown)
            << row.name << " in " << reader->layoutTemplate().toStdString();
        if (row.shown) {
            EXPECT_EQ(summary->property("text").toString(), row.summary);
        }
        navigator().popToFirst();
    }
}

// A missing author and an empty one mean different things: without one the article's author stands
// in, while an empty one says that nobody is to be named.
TEST_F(ReaderScreenTest, TheAuthorOfTheResultWinsEvenWhenEmpty) {
    struct Row {
        const char* name;
        std::optional<QString> resultAuthor;
        QString shown;
    };
    for (const Row& row :
         {Row{"the result's author", QStringLiteral("R. Writer"), QStringLiteral("R. Writer")},
          Row{"none: the article's", std::nullopt, QStringLiteral("A. Reporter")},
          Row{"empty: nobody", QString(), QString()}}) {
        const NewsArticle article =
            story(QString::fromLatin1(row.name), {}, {.author = QStringLiteral("A. Reporter")});
        ReaderResult result = paragraphs(3);
        result.author = row.resultAuthor;
        // The result passes through its JSON text here and is parsed again by the reader, so the
        // difference between missing and empty has to survive that round trip.
        cache(article, result);
        QPointer<ReaderScreen> reader = push(article);
        ASSERT_TRUE(loaded(reader));
        EXPECT_EQ(reader->author(), row.shown) << row.name;
        EXPECT_EQ(item(QStringLiteral("readerAuthor"))->isVisible(), !row.shown.isEmpty()) << row.name;
        navigator().popToFirst();
    }
}

// --- saving and feedback ---

TEST_F(ReaderScreenTest, SaveAndReadLaterFlipTheStoryStateWithTheirSignals) {
    const NewsArticle article = story(QStringLiteral("s1"));
    cache(article, paragraphs(3));
    // Read later starts out set, so that the menu choice below has to clear it; a handler that
    // could only set it would fail.
    store().updateStory(article, {.readLater = true});
    QPointer<ReaderScreen> reader = push(article);
    ASSERT_TRUE(loaded(reader));
    EXPECT_FALSE(reader->saved());
    EXPECT_TRUE(reader->readLater());

    QQuickItem* save = item(QStringLiteral("saveButton"));
    EXPECT_EQ(save->property("text").toString(), qtTrId("saveStory"));
    // The same control saves and removes: its action depends on the current state, and its text
    // follows.
    QMetaObject::invokeMethod(save, "activated");
    EXPECT_TRUE(reader->saved());
    EXPECT_TRUE(store().storyState(article.article_id())->saved);
    EXPECT_EQ(save->property("text").toString(), qtTrId("removeSaved"));
    QMetaObject::invokeMethod(save, "activated");
    EXPECT_FALSE(store().storyState(article.article_id())->saved);

    reader->chooseMenuItem(QStringLiteral("later"));
    EXPECT_FALSE(reader->readLater());
    EXPECT_FALSE(store().storyState(article.article_id())->read_later);
    // The list is compared as a whole, so an extra signal from the menu choice would fail as well
    // as a missing one.
    EXPECT_EQ(signalsOf(article.article_id()), QStringList({"bookmark", "bookmark_remove"}))
        << "read later sends no signal";
}

// Two actions, dislike and block, on two kinds of reader. Both must reach the store and call
// onFeedback once, but only the pushed reader closes itself.
TEST_F(ReaderScreenTest, NotInterestedClosesAPushedReaderAndKeepsAnEmbeddedOne) {
    const NewsArticle pushed = story(QStringLiteral("pushed"));
    cache(pushed, paragraphs(3));
    int feedbacks = 0;
    ReaderScreen::Inputs pushedInputs = inputs(pushed);
    pushedInputs.onFeedback = [&] { ++feedbacks; };
    QPointer<ReaderScreen> reader = push(pushedInputs);
    ASSERT_TRUE(loaded(reader));
    QMetaObject::invokeMethod(anywhere(QStringLiteral("moreButton")), "activated");
    QQuickItem* dislike = nullptr;
    // The menu opens asynchronously, so the condition looks the entry up again on each poll and
    // keeps it in `dislike` once it is visible.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (dislike = anywhere(QStringLiteral("menuDislike"))) != nullptr; }));
    QMetaObject::invokeMethod(dislike, "triggered");
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.isNull(); }));
    EXPECT_EQ(navigator().depth(), 0);
    EXPECT_EQ(feedbacks, 1);
    EXPECT_TRUE(store().dislikedArticles().contains(QStringLiteral("pushed")));

    const NewsArticle split = story(QStringLiteral("split"));
    cache(split, paragraphs(3));
    ReaderScreen::Inputs splitInputs = inputs(split);
    splitInputs.onFeedback = [&] { ++feedbacks; };
    QPointer<ReaderScreen> embedded = embed(splitInputs);
    ASSERT_TRUE(loaded(embedded));
    // An embedded reader is not on the stack: its feedback leaves the pages there alone, whichever
    // is on top, and the reader itself to the shell.
    const NewsArticle other = story(QStringLiteral("other"));
    // A second reader is put on the stack so that a mistaken pop by the embedded one would have
    // something to remove.
    cache(other, paragraphs(2));
    QPointer<ReaderScreen> onTop = push(other);
    ASSERT_TRUE(loaded(onTop));
    embedded->chooseMenuItem(QStringLiteral("block"));
    EXPECT_EQ(feedbacks, 2);
    // Destruction may be deferred, so a frame has to pass before the surviving pointers mean
    // anything.
    ASSERT_TRUE(waitForFrame());
    EXPECT_FALSE(embedded.isNull());
    EXPECT_FALSE(onTop.isNull());
    EXPECT_EQ(navigator().depth(), 1);
    // The story helper derives the source id from the article id, so blocking the source of
    // "split" stores "src-split".
    EXPECT_TRUE(store().blockedSources().contains(QStringLiteral("src-split")));
}

TEST_F(ReaderScreenTest, TheReasonDialogExplainsTheRecommendation) {
    const NewsArticle article = story(QStringLiteral("s1"));
    cache(article, paragraphs(3));
    QPointer<ReaderScreen> reader = push(article);
    ASSERT_TRUE(loaded(reader));
    // Opens the dialog, reads its text and answers it. Without the answer, the next call could
    // read the text of a dialog still open from before.
    const auto reasonShown = [&] {
        reader->chooseMenuItem(QStringLiteral("reason"));
        QQuickItem* text = nullptr;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return (text = anywhere(QStringLiteral("reasonText"))) != nullptr; }));
        const QString shown = text ? text->property("text").toString() : QString();
        reader->answerDialog(QStringLiteral("ok"));
        return shown;
    };
    EXPECT_EQ(reasonShown(), qtTrId("reasonRecent"));

    // A completed read and a click in the category weigh over 3: the category is the reason, while
    // personalisation is on.
    ranking().record(story(QStringLiteral("other")), QStringLiteral("complete"));
    ranking().record(story(QStringLiteral("other")), QStringLiteral("click"));
    EXPECT_EQ(reasonShown(), qtTrId("reasonCategory"));
    // The recorded signals stay in place; switching personalisation off is enough to bring back
    // the general reason.
    ranking().setEnabled(false);
    EXPECT_EQ(reasonShown(), qtTrId("reasonRecent"));
}

// --- translation ---

class ReaderTranslationTest : public ReaderScreenTest {
  protected:
    // Prepares one language ready to use, French, and one that needs a download, German. The
    // cached result has three text blocks and an image between them, so tests can tell text
    // matching from plain block positions.
    void SetUp() override {
        ReaderScreenTest::SetUp();
        engine->installed.insert({QStringLiteral("en"), QStringLiteral("fr")});
        engine->downloadable.insert({QStringLiteral("en"), QStringLiteral("de")});
        result = resultOf(
            {ReaderBlock::textBlock(ReaderBlock::heading, QStringLiteral("Harbour")),
             ReaderBlock::imageBlock(QStringLiteral("http://img.example/quay.png"), QStringLiteral("Quay")),
             ReaderBlock::textBlock(ReaderBlock::paragraph, QStringLiteral("Boats are back.")),
             ReaderBlock::textBlock(ReaderBlock::list, QStringLiteral("Fish market open"))});
        cache(article, result);
        ReaderScreen::Inputs in = inputs(article);
        in.onTranslationUsed = [this] { ++translationsUsed; };
        reader = push(in);
        ASSERT_TRUE(loaded(reader));
    }

    // Chooses `code` in the language dialog, through the window.
    void chooseLanguage(const QString& code) {
        // Goes through the visible dialog rather than the controller. A failed assertion here ends
        // just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        QMetaObject::invokeMethod(item(QStringLiteral("translateButton")), "activated");
        QQuickItem* option = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (option = anywhere(QStringLiteral("language_") + code)) != nullptr; }));
        click(option);
    }

    const NewsArticle article = story(QStringLiteral("t1"));
    ReaderResult result;
    QPointer<ReaderScreen> reader;
    int translationsUsed = 0;
};

// The engine marks the whole text once, so "[fr]" appears on the first paragraph alone. The
// translation splits into three paragraphs for three text blocks, and each takes its block's
// place; the list bullet belongs to the original display.
TEST_F(ReaderTranslationTest, AsManyParagraphsAsTextBlocksTranslateBlockByBlock) {
    EXPECT_EQ(shownParagraphs(), QStringList({"Harbour", "Boats are back.", "• Fish market open"}));
    ASSERT_NO_FATAL_FAILURE(chooseLanguage(QStringLiteral("fr")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->showTranslation(); }));
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(shownParagraphs(), QStringList({"[fr] Harbour", "Boats are back.", "Fish market open"}));
    EXPECT_TRUE(anywhere(QStringLiteral("translationSwitch")));
    EXPECT_EQ(translationsUsed, 1);
    EXPECT_EQ(store().cachedTranslation(QStringLiteral("t1"), QStringLiteral("fr")),
              reader->translatedText());

    // Switching back restores the original texts, bullet included.
    click(anywhere(QStringLiteral("showOriginalSegment")));
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(shownParagraphs(), QStringList({"Harbour", "Boats are back.", "• Fish market open"}));
}

// One translated paragraph cannot be matched to three text blocks, so it takes the first text
// position and the other two blocks are not shown.
TEST_F(ReaderTranslationTest, FewerParagraphsShowTheWholeTranslationFirstAndHideTheOtherText) {
    engine->translation = [](const QString&, const QString&, const QString&) {
        return QStringLiteral("Tout revient.");
    };
    ASSERT_NO_FATAL_FAILURE(chooseLanguage(QStringLiteral("fr")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->showTranslation(); }));
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(shownParagraphs(), QStringList({"Tout revient."}));
    // The model keeps a row for each of the four blocks, the hidden ones included, so the image is
    // still at index 1.
    const auto& rows = reader->blocks()->rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].kind, ReaderBlockRow::Kind::image) << "images stay";
}

// Source and target are both English. The choice is remembered and the dialog closes, but the
// empty engine log shows that no translation was asked for.
TEST_F(ReaderTranslationTest, TheArticlesOwnLanguageDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(chooseLanguage(QStringLiteral("en")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->dialog().isEmpty(); }));
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(reader->targetLanguage(), u"en");
    EXPECT_FALSE(reader->translating());
    EXPECT_FALSE(reader->hasTranslation());
    EXPECT_TRUE(engine->log.isEmpty());
    EXPECT_EQ(translationsUsed, 0);
}

TEST_F(ReaderTranslationTest, AMissingModelIsOfferedForDownloadAndDecliningEndsQuietly) {
    // The controller names the open dialog in a string, and the flow goes from "languages" to
    // "download" to empty. Each step waits for the name before it answers, since an answer goes to
    // the dialog currently open.
    reader->translate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->dialog() == u"languages"; }));
    reader->answerDialog(QStringLiteral("de"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->dialog() == u"download"; }));
    EXPECT_EQ(reader->dialogLanguage(), u"de");
    QQuickItem* prompt = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (prompt = anywhere(QStringLiteral("downloadPrompt"))) != nullptr; }));
    EXPECT_EQ(prompt->property("text").toString(), qtTrId("downloadPrompt").arg(QStringLiteral("Deutsch")));
    ASSERT_NE(popupOf(prompt), nullptr);
    // Rejects the popup itself, found by climbing from its text, so the path from the window back
    // to the controller is covered too.
    QMetaObject::invokeMethod(popupOf(prompt), "reject");
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->dialog().isEmpty(); }));
    ASSERT_TRUE(waitForFrame());
    EXPECT_TRUE(engine->log.isEmpty());
    EXPECT_FALSE(reader->hasTranslation());
    EXPECT_TRUE(navigator().lastMessage().isEmpty());

    // Declining leaves nothing behind: the second attempt begins at the language choice and is
    // offered the download again.
    reader->translate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->dialog() == u"languages"; }));
    reader->answerDialog(QStringLiteral("de"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->dialog() == u"download"; }));
    // Confirmed with the dialog's own button, as the user does.
    QQuickItem* confirm = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (confirm = anywhere(QStringLiteral("downloadConfirm"))) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirm->isVisible(); }));
    EXPECT_EQ(confirm->property("text").toString(), app->texts()->text(u"downloadModel"_qs));
    click(confirm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->showTranslation(); }));
    // Preparing the model must come before translating with it, so it is the first log entry. The
    // declined attempt added none.
    EXPECT_EQ(engine->log.first(), u"prepare en>de");
    EXPECT_EQ(translationsUsed, 1);
}

TEST_F(ReaderTranslationTest, AFailedTranslationKeepsTheEarlierOneAndShowsTheError) {
    ASSERT_NO_FATAL_FAILURE(chooseLanguage(QStringLiteral("fr")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->showTranslation(); }));
    const std::optional<QString> earlier = reader->translatedText();

    // Japanese counts as installed, so no download prompt comes between the choice and the failing
    // translation.
    engine->installed.insert({QStringLiteral("en"), QStringLiteral("ja")});
    // The delay keeps the reader translating long enough for the disabled button and the progress
    // display to be observed.
    engine->delay = std::chrono::milliseconds(50);
    engine->translation = [](const QString&, const QString&, const QString&) -> QString {
        throw TranslationEngineError(QStringLiteral("the model stopped"));
    };
    // The original is chosen before the failing attempt, so that a failure which switched back to
    // the translation would be noticed.
    reader->setShowTranslation(false);
    reader->translate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->dialog() == u"languages"; }));
    reader->answerDialog(QStringLiteral("ja"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->translating(); }));
    EXPECT_FALSE(item(QStringLiteral("translateButton"))->isEnabled());
    EXPECT_TRUE(anywhere(QStringLiteral("translationProgress")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader->translating(); }));
    EXPECT_TRUE(navigator().lastMessage().contains(QStringLiteral("the model stopped")))
        << navigator().lastMessage().toStdString();
    // The French text is still held, and the use count below stays at 1: a failed attempt neither
    // replaces a translation nor counts as one.
    EXPECT_EQ(reader->translatedText(), earlier);
    EXPECT_FALSE(reader->showTranslation()) << "the switch keeps its choice";
    EXPECT_EQ(translationsUsed, 1);
}

} // namespace
} // namespace halcyra::testing
