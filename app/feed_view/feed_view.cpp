/*
 * Drives one feed from loading to drawing. Loads fill the story lists, the cursor and the events;
 * rebuild() turns these into entries with controls and marks, hands them to the model and
 * announces the new state through notifyState(). Several loads can be in flight on the same
 * members, so each coroutine holds a QPointer to the feed and tests it after a wait before
 * touching a member. The generation number tells a next page whether its list is still the current
 * one, and counters track running loads and busy marks.
 */
#include "feed_view/feed_view.h"

#include "feed_view/feed_entries.h"
#include "local_ranking/local_ranking_engine.h"
#include "local_store/local_news_store.h"
#include "main/activity_tracker.h"
#include "news_data/news_category.h"
#include "news_data/news_repository.h"
#include "news_ui/category_label.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

namespace halcyra {

namespace {

// Marks the application busy for the life of one load, so that a screenshot waits for it. A feed
// that is destroyed ends the marks of its loads at once: a load abandoned by its repository (at the
// end of the program) would otherwise never end its own.
auto busyWhileLoading(FeedView* feed, int& marks) {
    ActivityTracker::instance().begin();
    ++marks;
    // `marks` refers to a member of the feed, so it may be touched only while `self` is set.
    // Otherwise the destructor has already ended this mark.
    return qScopeGuard([self = QPointer<FeedView>(feed), &marks] {
        if (self) {
            --marks;
            ActivityTracker::instance().end();
        }
    });
}

} // namespace

// feedKey_ is computed from the member category_, since the parameter has been moved from by then.
// This relies on category_ being declared before feedKey_. A category of "top" pages through
// "latest"; others page through themselves.
FeedView::FeedView(NewsRepository& repository, LocalRankingEngine& ranking, QString language,
                   QString category, OpenStory openStory, OpenEvent openEvent, bool narrow,
                   LocalNewsStore* store, QObject* parent)
    : QObject(parent), repository_(repository), ranking_(ranking), store_(store),
      language_(std::move(language)), category_(std::move(category)),
      feedKey_(category_ == NewsCategory::top ? NewsCategory::latest : category_),
      openStory_(std::move(openStory)), openEvent_(std::move(openEvent)), narrow_(narrow) {}

FeedView::~FeedView() {
    for (; busyMarks_ > 0; --busyMarks_)
        ActivityTracker::instance().end();
}

bool FeedView::isToday() const {
    return category_ == NewsCategory::top;
}

// Each coroutine runs at once up to its first real wait, so a cached copy is on show before load()
// returns here.
void FeedView::start() {
    load();
    loadEvents();
}

QCoro::Task<> FeedView::load() {
    QPointer<FeedView> self(this);
    const auto busy = busyWhileLoading(this, busyMarks_);
    ++loadsRunning_;
    notifyState();
    // Declared after `busy`, so it runs first on every way out: the final state is announced
    // before the busy mark ends.
    const auto finished = qScopeGuard([self] {
        if (self) {
            // Loads can overlap; the pull indicator goes only when the last one has finished.
            if (--self->loadsRunning_ == 0)
                self->pullRefreshing_ = false;
            self->notifyState();
        }
    });
    try {
        // 1. The cached copy, shown at once.
        if (std::optional<NewsPage> cached = repository_.cachedPage(language_, feedKey_)) {
            std::optional<NewsPage> cachedTop;
            if (isToday())
                cachedTop = repository_.cachedPage(language_, NewsCategory::top);
            // The cached copy is shown unranked, with the "top" page leading if it is cached too.
            const QList<NewsArticle> display = cachedTop ? cachedTop->items() : cached->items();
            showLists(cached->items(), display, cached->next_cursor(), true);
        }
        // 2. The first page of the feed.
        auto firstPage = repository_.page(language_, feedKey_);
        const NewsRepository::PageResult result = co_await std::move(firstPage);
        if (!self)
            co_return;
        // 3. The Today feed's lead candidates; without them the first page leads.
        std::optional<NewsPage> top;
        if (isToday()) {
            try {
                auto topPage = repository_.page(language_, NewsCategory::top);
                const NewsRepository::PageResult topResult = co_await std::move(topPage);
                top = topResult.page;
            } catch (const std::exception&) {
            }
            // Stands after the inner catch so that it covers both an answer and a failure of the
            // "top" page.
            if (!self)
                co_return;
        }
        // 4, 5. Category feeds are never ranked.
        const QList<NewsArticle>& primary = top ? top->items() : result.page.items();
        // If the "top" page failed, the first page is joined to itself and its stories come twice;
        // leadBlock() skips repeated ids.
        QList<NewsArticle> display = isToday() ? ranking_.rank(primary + result.page.items()) : primary;
        // 6.
        showLists(result.page.items(), std::move(display), result.page.next_cursor(), result.fromCache);
    } catch (const std::exception& failure) {
        // 7. The lists keep what they held.
        if (!self)
            co_return;
        // The error stays until showLists() clears it, and while it is set screen() gives Error
        // even if entries are held.
        loadError_ = QString::fromUtf8(failure.what());
        loading_ = false;
        rebuild();
    }
}

void FeedView::showLists(QList<NewsArticle> base, QList<NewsArticle> display, std::optional<QString> cursor,
                         bool fromCache) {
    // Makes a next page still in flight stale. loadingMore_ is left alone, because that request
    // resets it when it ends.
    ++generation_;
    baseStories_ = std::move(base);
    displayStories_ = std::move(display);
    nextCursor_ = std::move(cursor);
    fromCache_ = fromCache;
    loading_ = false;
    loadError_.reset();
    // The marks must be read before rebuild(), which copies them into the rows.
    readMarks();
    rebuild();
}

QCoro::Task<> FeedView::loadEvents() {
    QPointer<FeedView> self(this);
    const auto busy = busyWhileLoading(this, busyMarks_);
    try {
        auto events = repository_.events(language_);
        QList<NewsEvent> loaded = co_await std::move(events);
        if (!self)
            co_return;
        feedEvents_ = std::move(loaded);
        // If the stories are not there yet, this builds an empty list; the events are kept and the
        // teaser appears with the rebuild in showLists().
        rebuild();
    } catch (const std::exception&) {
        // No teaser; the previous events stay.
    }
}

void FeedView::onScroll(double extentBelow) {
    // loadNext() checks only the cursor, so this test of loadingMore_ is what keeps repeated
    // scroll calls from asking for the same page twice.
    if (nextCursor_ && !loadingMore_ && extentBelow < nextPageDistance)
        loadNext();
}

QCoro::Task<> FeedView::loadNext() {
    if (!nextCursor_)
        co_return;
    QPointer<FeedView> self(this);
    const auto busy = busyWhileLoading(this, busyMarks_);
    // Both are copied before the wait, since a refresh may replace them meanwhile. If generation 3
    // is noted here and a refresh makes it 4, the arriving page is not appended.
    const QString cursor = *nextCursor_;
    const int generation = generation_;
    loadingMore_ = true;
    notifyState();
    try {
        auto nextPage = repository_.page(language_, feedKey_, cursor);
        const NewsRepository::PageResult result = co_await std::move(nextPage);
        if (self && generation == generation_) {
            // Pages may overlap, so a story already in the list is skipped by its id. Only
            // baseStories_ grows; the Today lead block keeps its candidates.
            QSet<QString> ids;
            for (const NewsArticle& story : baseStories_)
                ids.insert(story.article_id());
            for (const NewsArticle& story : result.page.items()) {
                if (!ids.contains(story.article_id())) {
                    ids.insert(story.article_id());
                    baseStories_.append(story);
                }
            }
            nextCursor_ = result.page.next_cursor();
            // Once any part came from the cache the flag stays set, until showLists() replaces the
            // whole list.
            fromCache_ = fromCache_ || result.fromCache;
            rebuild();
        }
        if (self && result.page.next_cursor())
            prefetch(*result.page.next_cursor());
    } catch (const std::exception&) {
        // The list stays; the cursor is kept, so the next scroll near the end tries again.
    }
    if (!self)
        co_return;
    // Reached after success, a stale page and a failure alike; otherwise onScroll() would never
    // ask again.
    loadingMore_ = false;
    notifyState();
}

// The lambda captures nothing and takes its inputs as parameters, which the coroutine keeps across
// the wait; captures would be gone with the temporary lambda. It does not use the feed, so it may
// outlive it.
void FeedView::prefetch(QString cursor) {
    // The repository keeps what it fetches in the local index cache; the answer is not used.
    [](NewsRepository& repository, QString language, QString key, QString cursor) -> QCoro::Task<> {
        try {
            auto page = repository.page(language, key, cursor);
            co_await std::move(page);
        } catch (const std::exception&) {
        }
    }(repository_, language_, feedKey_, std::move(cursor));
}

void FeedView::refresh() {
    if (!refreshing())
        load();
}

void FeedView::pullReleased(double pull) {
    if (pull < pullRefreshDistance || refreshing())
        return;
    // Set before load(), whose first step announces the state, so the indicator shows at once.
    pullRefreshing_ = true;
    load();
}

QString FeedView::titleKey() const {
    return categoryLabel(category_);
}

void FeedView::openStory(int row, int index) {
    // The footer row's index equals entryCount(), so a tap on it is refused here.
    if (row < 0 || row >= model_.entryCount() || !openStory_)
        return;
    const QList<NewsArticle>& stories = model_.row(row).entry.stories;
    if (index >= 0 && index < stories.size())
        openStory_(stories[index]);
}

void FeedView::openEvent(int row) {
    if (row < 0 || row >= model_.entryCount() || !openEvent_)
        return;
    if (const std::optional<NewsEvent>& event = model_.row(row).entry.event)
        openEvent_(*event);
}

void FeedView::refreshMarks() {
    readMarks();
    rebuild();
}

void FeedView::listDrawn() {
    if (listDrawn_ || layoutAheadPending_)
        return;
    // Called as the frame is handed to the window system; the rows ahead are made on the next turn
    // of the event loop, so that whatever else waits for that frame is not kept waiting for them.
    layoutAheadPending_ = true;
    // With `this` as context the timer does nothing if the feed is destroyed first. listDrawn_
    // changes only here, which raises layoutAhead() from 0 to 700.
    QTimer::singleShot(0, this, [this] {
        listDrawn_ = true;
        emit layoutAheadChanged();
    });
}

void FeedView::setNarrow(bool narrow) {
    if (narrow_ == narrow)
        return;
    narrow_ = narrow;
    emit narrowChanged();
    // Pairs and mosaics switch between their own control and TileColumn, so the model replaces
    // those rows.
    rebuild();
}

void FeedView::setCallbacks(OpenStory openStory, OpenEvent openEvent) {
    openStory_ = std::move(openStory);
    openEvent_ = std::move(openEvent);
}

void FeedView::setWindowWidth(double width) {
    if (windowWidth_ == width)
        return;
    // The width matters to the entries only through this threshold: 500 to 550 rebuilds nothing,
    // 599 to 600 raises the minimum from 600 to 900 and may change the lead.
    const bool leadRuleChanged = leadMinWidth(windowWidth_) != leadMinWidth(width);
    windowWidth_ = width;
    emit windowWidthChanged();
    if (leadRuleChanged)
        rebuild();
}

QList<FeedEntry> FeedView::entryList() const {
    return isToday() ? todayEntries(displayStories_, baseStories_, feedEvents_, windowWidth_)
                     : categoryEntries(category_, baseStories_);
}

FeedDrawing::Screen FeedView::screen() const {
    // loading_ starts true and is never set again, so the skeleton precedes the first result only;
    // a refresh leaves the current screen up.
    return FeedDrawing::screen(loading_, loadError_.has_value(), model_.entryCount() == 0);
}

void FeedView::notifyState() {
    model_.setFooter(footer());
    emit stateChanged();
}

void FeedView::readMarks() {
    // Without a store both id sets stay empty, and each story counts as unread and unsaved.
    if (!store_)
        return;
    try {
        readIds_ = store_->readArticleIds();
        savedIds_.clear();
        for (const NewsArticle& story : store_->savedArticles())
            savedIds_.insert(story.article_id());
    } catch (const std::exception&) {
        // The cards keep the marks they had.
    }
}

void FeedView::rebuild() {
    const QList<FeedEntry> entries = entryList();
    QList<FeedEntryModel::Row> rows;
    rows.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The index passed as position counts all entries, headings and teaser included.
        FeedEntryModel::Row row{entries[i], FeedDrawing::control(entries[i], i, narrow_, category_), {}};
        for (const NewsArticle& story : entries[i].stories)
            row.marks.append({readIds_.contains(story.article_id()), savedIds_.contains(story.article_id())});
        rows.append(std::move(row));
    }
    // The model comes first: screen() and the footer's row index both depend on its new entry
    // count.
    model_.update(rows);
    notifyState();
}

} // namespace halcyra
