/*
 * Turns a few plain values (tab, category, selected story, focus mode, width and the root's
 * settings) into what the main window shows. An operation changes those values first and then
 * calls rebuild(), which derives the layout and replaces the feed or the embedded reader only when
 * its identity string has changed. Search results and saved stories take another path: they are
 * kept as plain lists and copied into two list models together with their read and saved marks.
 * Other screens are pushed on the navigator, which owns them, so their callbacks hold the shell
 * through a QPointer and check it before use. Work that could replace the object calling it is
 * queued with later().
 */
#include "main/news_shell.h"

#include "event_timeline_screen/event_timeline_screen.h"
#include "feed_view/feed_view.h"
#include "followed_events_screen/followed_events_screen.h"
#include "l10n/app_locale.h"
#include "local_ranking/local_ranking_engine.h"
#include "local_store/local_news_store.h"
#include "main/activity_tracker.h"
#include "main/long_date.h"
#include "main/news_navigator.h"
#include "news_analytics/anonymous_news_analytics.h"
#include "news_data/news_category.h"
#include "news_data/news_repository.h"
#include "personal_center_screen/personal_center_screen.h"
#include "reader_screen/reader_screen.h"
#include "settings_screen/settings_screen.h"

#include <QDateTime>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>

namespace halcyra {

namespace {

const QString readerPage = QStringLiteral("ReaderScreen");

// Duplicate stories collapse into one id, and an empty list gives an empty set. The models take
// this set to mark which stories are saved.
QSet<QString> idsOf(const QList<NewsArticle>& stories) {
    QSet<QString> ids;
    for (const NewsArticle& story : stories)
        ids.insert(story.article_id());
    return ids;
}

// What a reader of `story` opened from the shell gets; its translations count as the shell's.
ReaderScreen::Inputs readerInputs(const NewsArticle& story, const NewsShell::Inputs& shell,
                                  const QString& language, NewsShell* counter) {
    // Only what every reader needs is filled in here. openArticle() pushes a reader with these
    // inputs as they are, while updateReader() adds the embedded flag and the callbacks that
    // depend on the layout.
    return {.article = story,
            .store = shell.store,
            .repository = shell.repository,
            .translator = shell.translator,
            .ranking = shell.recommendation,
            .webCore = shell.webCore,
            .navigator = shell.navigator,
            .language = language,
            .onTranslationUsed = [self = QPointer<NewsShell>(counter)] {
                // A pushed reader belongs to the navigator and can still be open when the shell is
                // gone; its translations are then not counted.
                if (self)
                    self->countTranslation();
            }};
}

} // namespace

// The width is read from inputs_, not from the parameter, which has been moved from by then. This
// relies on inputs_ being declared before width_ in the class, since members are initialised in
// declaration order.
NewsShell::NewsShell(Inputs inputs, RootValues values, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), values_(std::move(values)), width_(inputs_.width),
      searchResults_(this), savedStories_(this) {
    // One shot is enough because updateToday() starts the timer again with a newly computed
    // interval each time it runs.
    midnight_.setSingleShot(true);
    // Qt's default coarse timer may be off by five percent, which over a wait of nearly a day is
    // more than an hour of showing yesterday's date.
    midnight_.setTimerType(Qt::PreciseTimer);
    connect(&midnight_, &QTimer::timeout, this, &NewsShell::updateToday);
    updateToday();
    // The stored feed identity is still empty here, so this first pass makes the Today feed.
    rebuild();
}

// The feed and the embedded reader are children of the shell and go with it.
NewsShell::~NewsShell() = default;

void NewsShell::setRootValues(const RootValues& values) {
    if (values == values_)
        return;
    // Compared before values_ is overwritten, as the old language is lost after that.
    const bool languageChanged = values.shellLanguage != values_.shellLanguage;
    values_ = values;
    if (languageChanged) {
        emit this->languageChanged();
        // The embedded reader's identity is built from the layout and the article id, not from the
        // language, so rebuild() would keep the reader as it is. It has to be told the new
        // language here. The feed needs no such call: its identity begins with the language, so
        // rebuild() replaces it.
        if (reader_)
            reader_->setLanguage(values_.shellLanguage);
        updateToday();
        showSearchResults();
        showSavedSegment();
    }
    rebuild();
}

// --- operations ---

void NewsShell::selectTab(int index) {
    // An index outside 0 to 3 is ignored, so tab_ always names one of the four tabs.
    if (index < todayTab || index > savedTab)
        return;
    const bool changed = tab_ != index;
    tab_ = index;
    if (changed)
        emit tabChanged();
    // Choosing the current tab again also comes here, but with unchanged identities the feed and
    // the reader stay.
    rebuild();
    if (index == savedTab)
        loadSaved();
    if (changed && index == searchTab)
        countFeature(NewsV2Feature::searchUi);
    if (changed && index == savedTab)
        countFeature(NewsV2Feature::bookmarks);
}

// QCoro tasks start at once, so the search runs up to its first wait inside this call. Dropping
// the returned task does not cancel it; the rest runs when the repository answers.
void NewsShell::runSearch() {
    search();
}

QCoro::Task<> NewsShell::search() {
    const QString query = searchQuery_.trimmed();
    // The length is taken after trimming: " a " becomes "a", has size 1 and starts nothing. The
    // results of the previous search stay on screen.
    if (query.size() < 2)
        co_return;
    try {
        // The query is recorded before anything else. If that fails, the search ends here,
        // uncounted, and the progress bar never appears.
        inputs_.recommendation.recordSearch(query);
    } catch (const std::exception&) {
        co_return;
    }
    count(QStringLiteral("search_use_count"));
    // Numbers this search so that it can tell after the wait whether it is still the latest. If
    // search 1 is waiting when search 2 starts, the member becomes 2; search 1 then resumes, finds
    // 1 != 2 and leaves the results and the progress bar to search 2.
    const int generation = ++searchGeneration_;
    ActivityTracker::instance().begin();
    // The guard balances begin() on each way out, including the early return after the wait. It
    // captures nothing, so it also works when the shell has been deleted meanwhile.
    const auto idle = qScopeGuard([] { ActivityTracker::instance().end(); });
    if (!searching_) {
        searching_ = true;
        emit searchingChanged();
    }
    // The shell may be deleted while the coroutine waits, so members may be touched afterwards
    // only once this pointer has been checked.
    QPointer<NewsShell> self(this);
    QList<NewsArticle> results;
    try {
        // The language and the query are locals of the coroutine, so they stay valid and unchanged
        // during the wait even if the shell's own values change.
        const QString language = values_.shellLanguage;
        auto searching = inputs_.repository.search(language, query);
        results = co_await std::move(searching);
    } catch (const std::exception&) {
        // The repository falls back to the local index itself; a search that still fails finds nothing.
    }
    // A search started later decides what is shown, and keeps the progress bar until it ends.
    if (!self || generation != searchGeneration_)
        co_return;
    // After a failed search `results` is still empty, so the earlier results are cleared rather
    // than left under the new query.
    searchResultList_ = std::move(results);
    showSearchResults();
    searching_ = false;
    emit searchingChanged();
}

void NewsShell::openArticle(NewsArticle story, bool inlineReading) {
    count(QStringLiteral("article_open_count"));
    try {
        inputs_.store.updateStory(story, {.read = true});
        inputs_.recommendation.record(story, QStringLiteral("click"));
    } catch (const std::exception&) {
        return; // no reader without the read mark and the click
    }
    // The feed draws the read mark once the reader has been made: the card that opened the story is
    // still there as the reader's page takes note of it (to give it the focus back).
    later([this] {
        // This runs on a later turn, when the tab may have changed and left no feed.
        if (feed_)
            feed_->refreshMarks();
    });
    if (inlineReading) {
        // The reader is not made here: setting the selection changes the reader identity, and
        // rebuild() makes the reader that fits the layout. Opening the story that is already
        // selected leaves its reader in place.
        selectedArticle_ = story;
        rebuild();
        return;
    }
    // Made without a parent because push() hands it to the navigator. selectedArticle_ is left
    // alone, so a pushed reader does not affect the shell's layout or its embedded reader.
    auto* reader = new ReaderScreen(readerInputs(story, inputs_, values_.shellLanguage, this));
    inputs_.navigator.push(readerPage, reader, [self = QPointer<NewsShell>(this)] {
        if (self)
            self->pushedReaderClosed();
    });
}

// Called by the navigator on a later turn after the reader's page has left the stack, so changes
// made while reading, such as saving the story, can be picked up from the store.
void NewsShell::pushedReaderClosed() {
    rebuild();
    if (feed_)
        feed_->refreshMarks();
    // On the other tabs no reload is needed, because selectTab() loads the lists when the Saved
    // tab is chosen.
    if (tab_ == savedTab)
        loadSaved();
}

void NewsShell::openEvent(NewsEvent event) {
    count(QStringLiteral("event_timeline_open_count"));
    countFeature(NewsV2Feature::eventTimeline);
    QPointer<NewsShell> self(this);
    auto* timeline = new EventTimelineScreen({.event = std::move(event),
                                              .store = inputs_.store,
                                              .webCore = inputs_.webCore,
                                              .navigator = inputs_.navigator,
                                              .language = values_.shellLanguage,
                                              // Always pushed above the timeline, whatever the width.
                                              .openArticle = [self](const NewsArticle& story) {
                                                  if (self)
                                                      self->openArticle(story, false);
                                              }});
    // No closing callback is given: a story opened from the timeline goes through openArticle(),
    // whose own callback refreshes the marks and lists.
    inputs_.navigator.push(QStringLiteral("EventTimelineScreen"), timeline);
}

void NewsShell::countTranslation() {
    count(QStringLiteral("translate_use_count"));
    inputs_.featureAnalytics.operation(values_.shellLanguage, width_);
}

void NewsShell::clearRecommendations() {
    inputs_.recommendation.clear();
    rebuild();
}

void NewsShell::openSettings() {
    QPointer<NewsShell> self(this);
    // This page gets the language setting itself, which may be empty to follow the system, where
    // the other pages get the resolved shell language. The ranking engine is captured by reference
    // apart from the shell, so it must outlive the page.
    auto* settings = new SettingsScreen({.translator = inputs_.translator,
                                         .navigator = inputs_.navigator,
                                         .language = values_.language,
                                         .themeMode = values_.themeMode,
                                         .personalized = values_.personalized,
                                         .contentLanguage = inputs_.contentLanguage,
                                         .contentRegion = inputs_.contentRegion,
                                         .setLanguage = inputs_.setLanguage,
                                         .setTheme = inputs_.setTheme,
                                         .setPersonalized = inputs_.setPersonalized,
                                         .setContentLanguage = inputs_.setContentLanguage,
                                         .setContentRegion = inputs_.setContentRegion,
                                         // The page may outlive this shell (a new content region
                                         // replaces it): the data is then cleared all the same.
                                         .clearRecommendations = [self, &engine = inputs_.recommendation] {
                                             if (self)
                                                 self->clearRecommendations();
                                             else
                                                 engine.clear();
                                         }});
    inputs_.navigator.push(QStringLiteral("SettingsScreen"), settings);
}

void NewsShell::openPersonalCenter() {
    const QPointer<NewsShell> self(this);
    // Each shortcut closes the personal center first, then goes where it says.
    const auto page = std::make_shared<QPointer<QObject>>();
    // The callbacks must be built before the personal center exists, since they are part of its
    // inputs. They therefore share a pointer that is empty now and is filled in just after the
    // page's controller is made.
    const auto closingFirst = [self, page](std::function<void(NewsShell&)> then) -> std::function<void()> {
        return [self, page, then] {
            if (!self)
                return;
            // Closing must come first: close() also removes every page above the given one, so a
            // settings page pushed before it would disappear together with the personal center.
            self->inputs_.navigator.close(*page);
            then(*self);
        };
    };
    auto* center = new PersonalCenterScreen(
        {.accountClient = inputs_.accountClient,
         .webCore = inputs_.webCore,
         .navigator = inputs_.navigator,
         .language = values_.shellLanguage,
         .openSaved = closingFirst([](NewsShell& shell) { shell.selectTab(savedTab); }),
         .openFollowedEvents = closingFirst([](NewsShell& shell) { shell.openFollowedEvents(); }),
         .openSettings = closingFirst([](NewsShell& shell) { shell.openSettings(); }),
         .accountChanged = inputs_.accountChanged});
    *page = center;
    inputs_.navigator.push(QStringLiteral("PersonalCenterScreen"), center);
}

void NewsShell::openFollowedEvents() {
    const QPointer<NewsShell> self(this);
    auto* followed = new FollowedEventsScreen({.store = inputs_.store,
                                               .repository = inputs_.repository,
                                               .navigator = inputs_.navigator,
                                               .openEvent =
                                                   [self](const NewsEvent& event) {
                                                       if (self)
                                                           self->openEvent(event);
                                                   },
                                               .language = values_.shellLanguage});
    inputs_.navigator.push(QStringLiteral("FollowedEventsScreen"), followed);
}

void NewsShell::loadSaved() {
    try {
        QList<NewsArticle> saved = inputs_.store.savedArticles();
        QList<NewsArticle> readLater = inputs_.store.readLaterArticles();
        // Both lists are read into locals before either member changes. If the second read fails,
        // the first result is dropped too, and the two lists still belong to the same load.
        savedList_ = std::move(saved);
        readLaterList_ = std::move(readLater);
    } catch (const std::exception&) {
        return; // the lists keep what they showed
    }
    showSavedSegment();
}

void NewsShell::countFeature(NewsV2Feature feature) {
    inputs_.featureAnalytics.featureOpen(feature, values_.shellLanguage, width_);
}

// --- what the view forwards ---

void NewsShell::showCategory(const QString& id) {
    // Checked before the tab changes, so an unknown id does not move the user to the Categories
    // tab.
    if (!NewsCategory::all().contains(id))
        return;
    if (tab_ != categoriesTab) {
        tab_ = categoriesTab;
        emit tabChanged();
    }
    // This also makes the feed when only the tab has changed, because chooseCategory() rebuilds
    // even if the category is the same.
    chooseCategory(id);
}

void NewsShell::chooseCategory(const QString& id) {
    if (!NewsCategory::all().contains(id))
        return;
    if (category_ != id) {
        category_ = id;
        emit categoryChanged();
    }
    rebuild();
}

// Two words are reserved for pages; any other value is taken as a category id, and showCategory()
// drops it if it is unknown.
void NewsShell::chooseFilter(const QString& value) {
    if (value == QLatin1String("settings"))
        openSettings();
    else if (value == QLatin1String("personal"))
        openPersonalCenter();
    else
        showCategory(value);
}

void NewsShell::openSearchResult(int row) {
    // A row outside the model is ignored. The layout is read at the moment of the tap, so the
    // current width decides between an inline and a pushed reader.
    if (row >= 0 && row < searchResults_.count())
        openArticle(searchResults_.story(row), layout_.inlineReading());
}

void NewsShell::openSavedStory(int row) {
    if (row >= 0 && row < savedStories_.count())
        openArticle(savedStories_.story(row), layout_.inlineReading());
}

void NewsShell::built(QQuickItem* view) {
    if (firstFrameSeen_)
        return;
    // Set before the frame is drawn, so that a second call made while the first is still waiting
    // does not register another flush.
    firstFrameSeen_ = true;
    QQuickWindow* window = view ? view->window() : nullptr;
    const QPointer<NewsShell> self(this);
    const auto flush = [self] {
        if (self)
            self->inputs_.usageCounters.flush(self->values_.shellLanguage);
    };
    // Without a window no frame signal can come, so the counters are flushed on the next turn of
    // the event loop instead.
    if (!window) {
        QTimer::singleShot(0, this, flush);
        return;
    }
    // The handler has to disconnect itself, but its connection exists only once connect() has
    // returned, hence the shared holder. With the threaded render loop frameSwapped is emitted on
    // the render thread; passing the shell as context brings the handler back to the shell's own
    // thread.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window, &QQuickWindow::frameSwapped, this, [flush, connection] {
        QObject::disconnect(*connection);
        flush();
    });
    // Asks for a new frame, since a window with nothing left to draw might not swap again and the
    // flush would keep waiting.
    window->update();
}

// --- state ---

QVariantList NewsShell::destinations() {
    const auto destination = [](const char* key, const char* icon) {
        return QVariantMap{{QStringLiteral("key"), QString::fromLatin1(key)},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    };
    // The order must match the Tab enum, because a destination's position is the index of its tab:
    // "search" at position 2 is searchTab.
    return {destination("today", "calendar_today"), destination("categories", "grid_view"),
            destination("search", "search"), destination("saved", "bookmark_border")};
}

QStringList NewsShell::categories() {
    return NewsCategory::all();
}

void NewsShell::setSavedSegment(int segment) {
    // Segment 0 is the saved list and 1 the read-later list. Switching shows the lists already in
    // memory and does not read them from the store again.
    if (segment < 0 || segment > 1 || segment == savedSegment_)
        return;
    savedSegment_ = segment;
    emit savedSegmentChanged();
    showSavedSegment();
}

void NewsShell::setSearchQuery(const QString& query) {
    if (query == searchQuery_)
        return;
    // Typing only stores the text as entered; trimming and the length check wait until a search is
    // run.
    searchQuery_ = query;
    emit searchQueryChanged();
}

void NewsShell::setWidth(double width) {
    if (width == width_)
        return;
    width_ = width;
    rebuild();
}

// Defined here rather than in the header because QPointer casts from QObject to FeedView, which
// needs the complete type.
FeedView* NewsShell::feed() const {
    return feed_;
}

ReaderScreen* NewsShell::reader() const {
    return reader_;
}

// With English and personalization on, Today gives "en/today/true"; turning personalization off
// gives "en/today/false" and so a new feed. A category feed, such as "en/top", does not depend on
// that setting. Search and Saved give an empty string, so the feed is dropped there and made anew
// on return.
QString NewsShell::feedIdentity() const {
    if (tab_ == todayTab)
        return values_.shellLanguage + QStringLiteral("/today/") +
               (values_.personalized ? QStringLiteral("true") : QStringLiteral("false"));
    if (tab_ == categoriesTab)
        return values_.shellLanguage + QLatin1Char('/') + category_;
    return {};
}

// A reader's callbacks are fixed when it is made and differ between focus, single and split, so
// this string has to change with the kind of reader as well as with the story.
QString NewsShell::readerIdentity() const {
    return selectedArticle_ ? layout_.readerIdentity(selectedArticle_->article_id()) : QString();
}

// --- private ---

void NewsShell::rebuild() {
    // Calling this without a real change costs little: the same inputs give the same layout and
    // identities, and nothing is replaced. Callers therefore rebuild freely after setting their
    // values.
    const ShellLayout layout = ShellLayout::decide(width_, selectedArticle_.has_value(), focusMode_);
    const bool layoutChanged = !(layout == layout_);
    // Stored before the two updates, which read layout_ for the reader's identity and kind and for
    // the width of the feed.
    layout_ = layout;
    // The reader first: a new one takes note of the card it was opened from before the feed, now in
    // a narrower column, draws its cards anew.
    updateReader();
    updateFeed();
    if (layoutChanged)
        emit this->layoutChanged();
}

void NewsShell::updateFeed() {
    const QString identity = feedIdentity();
    if (identity != feedIdentity_) {
        // Stored before feedChanged() is emitted, so that a rebuild caused by a handler of that
        // signal finds the identity current and does not make a second feed.
        feedIdentity_ = identity;
        // The old feed goes after the view that draws it: deleted first, it would leave that view's
        // bindings reading a controller that is gone.
        const QPointer<FeedView> old = feed_;
        feed_ = nullptr;
        if (!identity.isEmpty()) {
            const QPointer<NewsShell> self(this);
            // Today shows the top category whatever is chosen in Categories, and leaves that
            // choice untouched for when the user returns there.
            const QString category = tab_ == todayTab ? NewsCategory::top : category_;
            feed_ = new FeedView(
                inputs_.repository, inputs_.recommendation, values_.shellLanguage, category,
                [self](const NewsArticle& story) {
                    if (self)
                        self->openArticle(story, self->layout_.inlineReading());
                },
                [self](const NewsEvent& event) {
                    if (self)
                        self->openEvent(event);
                },
                layout_.split(), &inputs_.store, this);
            // Started before feedChanged() is emitted, so the view receives a feed that is already
            // running.
            feed_->start();
        }
        emit feedChanged();
        if (old)
            old->deleteLater();
    }
    // Opening or closing a reader beside the list changes the column but not the feed's identity,
    // so a feed that is kept must be told here.
    if (feed_)
        feed_->setNarrow(layout_.split());
}

void NewsShell::updateReader() {
    const QString identity = readerIdentity();
    if (identity == readerIdentity_)
        return;
    readerIdentity_ = identity;
    // As with the feed: the old reader goes after the view that draws it.
    const QPointer<ReaderScreen> old = reader_;
    reader_ = nullptr;
    if (!identity.isEmpty()) {
        const QPointer<NewsShell> self(this);
        // Wraps a member function in a callback that only queues it. A press on the reader's back
        // button thus returns from the reader's code before the reader is replaced.
        const auto run = [self](void (NewsShell::*change)()) -> std::function<void()> {
            return [self, change] {
                // The queued part needs no check of its own: the shell is the receiver of the
                // call, and Qt drops calls still pending for a deleted object.
                if (self)
                    self->later([self, change] { (self.data()->*change)(); });
            };
        };
        ReaderScreen::Inputs inputs = readerInputs(*selectedArticle_, inputs_, values_.shellLanguage, this);
        inputs.embedded = true;
        // In focus, back and the focus toggle both return to the layout without focus and keep the
        // story, while feedback also drops the story. In split, back and feedback both close the
        // story. A single reader gets only the back callback.
        switch (layout_.reader()) {
        case ShellLayout::Reader::focus:
            inputs.focusMode = true;
            inputs.onToggleFocus = run(&NewsShell::leaveFocus);
            inputs.onBack = run(&NewsShell::leaveFocus);
            inputs.onFeedback = run(&NewsShell::dropFocusedStory);
            break;
        case ShellLayout::Reader::single:
            inputs.onBack = run(&NewsShell::clearSelection);
            break;
        case ShellLayout::Reader::split:
            inputs.onToggleFocus = run(&NewsShell::enterFocus);
            inputs.onBack = run(&NewsShell::clearSelection);
            inputs.onFeedback = run(&NewsShell::clearSelection);
            break;
        case ShellLayout::Reader::none:
            break;
        }
        reader_ = new ReaderScreen(std::move(inputs), this);
    }
    emit readerChanged();
    if (old)
        old->deleteLater();
}

// Focus mode stays as it was: narrower than 960 it has no effect, and a story opened once the window
// is wide again is read in focus.
void NewsShell::clearSelection() {
    selectedArticle_.reset();
    rebuild();
}

// Both values change before the single rebuild, so no layout in between is shown. Unlike
// clearSelection(), this ends focus mode, and the next story does not open in focus.
void NewsShell::dropFocusedStory() {
    selectedArticle_.reset();
    focusMode_ = false;
    rebuild();
}

void NewsShell::enterFocus() {
    focusMode_ = true;
    rebuild();
}

void NewsShell::leaveFocus() {
    focusMode_ = false;
    rebuild();
}

void NewsShell::showSavedSegment() {
    const QList<NewsArticle>& shown = savedSegment_ == 0 ? savedList_ : readLaterList_;
    QSet<QString> readIds;
    // Taken from the saved list for both segments, so a read-later story that is also saved
    // carries its saved mark.
    QSet<QString> savedIds = idsOf(savedList_);
    try {
        // If this fails the set stays empty and the stories are still listed, only without read
        // marks.
        readIds = inputs_.store.readArticleIds();
    } catch (const std::exception&) {
    }
    // The list shown before, reloaded, keeps its place; the other list is shown from its top.
    if (shownSavedSegment_ == savedSegment_) {
        // shownSavedSegment_ starts at -1, so the first call always takes the other branch.
        savedStories_.update(shown, readIds, savedIds, localeForCode(values_.shellLanguage));
    } else {
        shownSavedSegment_ = savedSegment_;
        savedStories_.set(shown, readIds, savedIds, localeForCode(values_.shellLanguage));
    }
}

void NewsShell::showSearchResults() {
    QSet<QString> readIds;
    QSet<QString> savedIds;
    try {
        readIds = inputs_.store.readArticleIds();
        // Asked from the store, because savedList_ is filled only by loadSaved() and may be empty
        // or old while the user searches.
        savedIds = idsOf(inputs_.store.savedArticles());
    } catch (const std::exception&) {
    }
    searchResults_.set(searchResultList_, readIds, savedIds, localeForCode(values_.shellLanguage));
}

void NewsShell::updateToday() {
    const QDateTime now = QDateTime::currentDateTime();
    const QString text = longDate(now.date(), values_.shellLanguage);
    if (text != today_) {
        today_ = text;
        emit todayChanged();
    }
    // Again just after the next local midnight.
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0, 1));
    // At 23:59:58 the target 00:00:01 is 3000 ms away. The lower bound of one second keeps the
    // timer from firing in a tight loop should a jump in local time make the distance tiny or
    // negative.
    midnight_.start(std::max<qint64>(1000, now.msecsTo(midnight)));
}

void NewsShell::count(const QString& counter) {
    try {
        inputs_.usageCounters.count(counter);
    } catch (const std::exception&) {
        // Counting is not waited for; a failure is ignored.
    }
}

void NewsShell::later(std::function<void()> change) {
    // Since the shell is the receiver, a queued change may use `this` without a check, as
    // openArticle() does: it is dropped if the shell is deleted first.
    QMetaObject::invokeMethod(this, std::move(change), Qt::QueuedConnection);
}

} // namespace halcyra
