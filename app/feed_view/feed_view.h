#pragma once

// One category feed: the Today feed ("top") or one of the other categories. It shows the locally
// cached first page at once, then loads the first page from the network (for the Today feed also
// the "top" page, whose stories lead after on-device ranking), pages further as the list scrolls
// near its end, loads the event index for the teaser, and assembles the stories into editorial
// entries (FeedEntryModel) that FeedView.qml draws.
//
// The owner creates the feed with its inputs, which stay fixed for the feed's life, then calls
// start(). Every asynchronous step checks after each wait that the feed still exists; completions
// that arrive after it was destroyed change nothing. Failures are kept as screen states, never
// thrown to the caller.
//
// A refresh and a next page in flight at once: every time a load replaces the lists (the cached
// copy of its first step, or its network result) the list starts a new generation. A next page that
// was requested for an older generation is dropped when it arrives, since its cursor continues a
// list that is no longer shown; the new list's own cursor brings that page back on the next scroll.
// So a page is never appended after a different first page, and never shown twice.

#include "feed_view/feed_drawing.h"
#include "feed_view/feed_entry_model.h"
#include "news_data/news_article.h"
#include "news_data/news_event.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace halcyra {

class LocalNewsStore;
class LocalRankingEngine;
class NewsRepository;

class FeedView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FeedViewController)
    QML_UNCREATABLE("Created by the screen that shows the feed")
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(halcyra::FeedEntryModel* entries READ entries CONSTANT)
    Q_PROPERTY(halcyra::FeedDrawing::Screen screen READ screen NOTIFY stateChanged)
    Q_PROPERTY(halcyra::FeedDrawing::Footer footer READ footer NOTIFY stateChanged)
    Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged)
    Q_PROPERTY(bool pullRefreshing READ pullRefreshing NOTIFY stateChanged)
    Q_PROPERTY(double pullDistance READ pullDistance CONSTANT)
    Q_PROPERTY(bool narrow READ narrow NOTIFY narrowChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(double layoutAhead READ layoutAhead NOTIFY layoutAheadChanged)

  public:
    using OpenStory = std::function<void(const NewsArticle&)>;
    using OpenEvent = std::function<void(const NewsEvent&)>;

    // The next page is requested while less than this much list remains below the visible area.
    static constexpr double nextPageDistance = 700;
    // The list lays out this much beyond what is shown, so that scrolling finds its rows made.
    static constexpr double layoutAheadDistance = 700;
    // A pull past the top of the list by at least this much refreshes the feed when released.
    static constexpr double pullRefreshDistance = 72;

    // `repository` and `ranking` outlive the feed (the application root owns them). `store`, when
    // given, tells which stories are read or saved, for the cards' accessible descriptions.
    // `language` is passed unchanged to every repository call.
    FeedView(NewsRepository& repository, LocalRankingEngine& ranking, QString language, QString category,
             OpenStory openStory, OpenEvent openEvent, bool narrow, LocalNewsStore* store = nullptr,
             QObject* parent = nullptr);
    ~FeedView() override;

    // Starts load() and loadEvents() without waiting for either.
    void start();

    // The first load, also the refresh and the retry: the cached copy first, then the network.
    QCoro::Task<> load();
    QCoro::Task<> loadEvents();
    // Loads the next page and appends its new stories.
    QCoro::Task<> loadNext();

    // The list's scroll listener: `extentBelow` is how much list remains below the visible area.
    Q_INVOKABLE void onScroll(double extentBelow);
    // The retry buttons: runs load() unless a load is already running.
    Q_INVOKABLE void refresh();
    // The list was let go `pull` pixels past its top: far enough, it refreshes, and the pull
    // indicator stays until that load has finished.
    Q_INVOKABLE void pullReleased(double pull);
    // Taps: the story `index` of entry `row`, the event of entry `row`.
    Q_INVOKABLE void openStory(int row, int index);
    Q_INVOKABLE void openEvent(int row);
    // Reads the read and saved marks again (after a story was opened, saved or unsaved).
    Q_INVOKABLE void refreshMarks();
    // The list has been drawn with its rows for the first time. Until then it lays out nothing
    // beyond what is shown: the first frame is not kept waiting for rows nobody sees yet. The rows
    // ahead follow on the next turn of the event loop.
    Q_INVOKABLE void listDrawn();
    // The text of the footer row (FeedDrawing::footerText); `footer` is a FeedDrawing::Footer.
    Q_INVOKABLE static QString footerText(int footer, const QString& offlineNotice) {
        return FeedDrawing::footerText(FeedDrawing::Footer(footer), offlineNotice);
    }

    void setNarrow(bool narrow);
    void setCallbacks(OpenStory openStory, OpenEvent openEvent);
    void setWindowWidth(double width);

    // State.
    QString category() const { return category_; }
    // The index the feed pages through: "latest" for the Today feed, else the category.
    QString feedKey() const { return feedKey_; }
    bool isToday() const;
    const QList<NewsArticle>& baseStories() const { return baseStories_; }
    const QList<NewsArticle>& displayStories() const { return displayStories_; }
    const QList<NewsEvent>& feedEvents() const { return feedEvents_; }
    const std::optional<QString>& nextCursor() const { return nextCursor_; }
    bool loading() const { return loading_; }
    bool loadingMore() const { return loadingMore_; }
    bool fromCache() const { return fromCache_; }
    const std::optional<QString>& loadError() const { return loadError_; }
    bool refreshing() const { return loadsRunning_ > 0; }
    bool pullRefreshing() const { return pullRefreshing_; }
    static double pullDistance() { return pullRefreshDistance; }
    // The catalogue key of the feed's name.
    QString titleKey() const;
    bool narrow() const { return narrow_; }
    double windowWidth() const { return windowWidth_; }
    double layoutAhead() const { return listDrawn_ ? layoutAheadDistance : 0; }

    // The entries of the current state, and how the screen and the footer are drawn.
    QList<FeedEntry> entryList() const;
    FeedDrawing::Screen screen() const;
    FeedDrawing::Footer footer() const { return FeedDrawing::footer(fromCache_, loadingMore_); }
    FeedEntryModel* entries() { return &model_; }

  signals:
    void stateChanged();
    void narrowChanged();
    void windowWidthChanged();
    void layoutAheadChanged();

  private:
    // Replaces the lists (a new generation of the list).
    void showLists(QList<NewsArticle> base, QList<NewsArticle> display, std::optional<QString> cursor,
                   bool fromCache);
    void rebuild();
    // The footer row follows the state; then the state's change is announced.
    void notifyState();
    void readMarks();
    void prefetch(QString cursor);

    NewsRepository& repository_;
    LocalRankingEngine& ranking_;
    LocalNewsStore* store_;
    QString language_;
    QString category_;
    QString feedKey_;
    OpenStory openStory_;
    OpenEvent openEvent_;
    bool narrow_;
    bool listDrawn_ = false;
    bool layoutAheadPending_ = false;
    double windowWidth_ = 0;

    QList<NewsArticle> baseStories_;
    QList<NewsArticle> displayStories_;
    QList<NewsEvent> feedEvents_;
    std::optional<QString> nextCursor_;
    bool loading_ = true;
    bool loadingMore_ = false;
    bool fromCache_ = false;
    std::optional<QString> loadError_;

    int generation_ = 0;
    int loadsRunning_ = 0;
    int busyMarks_ = 0;
    bool pullRefreshing_ = false;
    QSet<QString> readIds_;
    QSet<QString> savedIds_;
    FeedEntryModel model_;
};

} // namespace halcyra
