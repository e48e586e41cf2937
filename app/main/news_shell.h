#pragma once

#include "main/shell_layout.h"
#include "main/story_list_model.h"
#include "main/theme_mode.h"
#include "news_app_analytics_v2/news_app_analytics_v2.h"
#include "news_data/news_article.h"
#include "news_data/news_event.h"
#include "news_region/news_region.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

Q_MOC_INCLUDE("feed_view/feed_view.h")
Q_MOC_INCLUDE("reader_screen/reader_screen.h")

class QQuickItem;

namespace halcyra {

class AnonymousNewsAnalytics;
class FeedView;
class LocalNewsStore;
class LocalRankingEngine;
class MacCorvaneWebCore;
class MacOfflineTranslator;
class NewsAccountClient;
class NewsNavigator;
class NewsRepository;
class ReaderScreen;

// The content of the main window once the root has a region: the app bar, the four tabs (Today,
// Categories, Search, Saved) behind a bottom bar, a rail or a sidebar depending on the width, the
// feeds, the search, the saved and read-later lists, and the reader inline, beside the list or
// pushed. NewsShell.qml draws it; everything it shows is decided here.
//
// The root makes one shell per shell identity (content language and region) and discards it, with
// everything it holds, when the identity changes. The root's settings that change while a shell
// lives (personalization, UI language, theme) reach it through setRootValues().
//
// Feeds and embedded readers are made by identity: a feed or reader is replaced exactly when its
// identity changes, and a replaced one is deleted (its closing work runs then).
class NewsShell : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(NewsShellController)
    QML_UNCREATABLE("Created by the application root")
    Q_PROPERTY(QString identity READ identity CONSTANT)
    Q_PROPERTY(QVariantList destinations READ destinations CONSTANT)
    Q_PROPERTY(int tab READ tab NOTIFY tabChanged)
    Q_PROPERTY(QString category READ category NOTIFY categoryChanged)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY categoryChanged)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)
    Q_PROPERTY(int savedSegment READ savedSegment WRITE setSavedSegment NOTIFY savedSegmentChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    Q_PROPERTY(halcyra::StoryListModel* searchResults READ searchResults CONSTANT)
    Q_PROPERTY(halcyra::StoryListModel* savedStories READ savedStories CONSTANT)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(halcyra::ShellLayout layout READ layout NOTIFY layoutChanged)
    Q_PROPERTY(halcyra::FeedView* feed READ feed NOTIFY feedChanged)
    Q_PROPERTY(halcyra::ReaderScreen* reader READ reader NOTIFY readerChanged)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(QString today READ today NOTIFY todayChanged)

  public:
    // The tabs, in the order of the navigation's destinations.
    enum Tab { todayTab = 0, categoriesTab = 1, searchTab = 2, savedTab = 3 };

    // What the root hands over when it makes the shell; kept for the shell's whole life.
    struct Inputs {
        LocalNewsStore& store;
        NewsRepository& repository;
        MacOfflineTranslator& translator;
        LocalRankingEngine& recommendation;
        AnonymousNewsAnalytics& usageCounters;
        NewsAppAnalyticsV2& featureAnalytics;
        NewsAccountClient& accountClient;
        // The in-app browser launcher, handed to the event timeline, the personal center and readers.
        MacCorvaneWebCore& webCore;
        // The navigation stack the shell pushes its pages on, and the window's transient messages.
        NewsNavigator& navigator;
        // The region configuration; the shell does not use it.
        NewsRegionConfig regionConfig = NewsRegionConfig::global();
        // The shell identity it was made for: "global/" + content language + "/" + content region.
        QString identity;
        QString contentLanguage;
        QString contentRegion;
        std::function<QCoro::Task<>(QString)> setContentLanguage;
        std::function<QCoro::Task<>(QString)> setContentRegion;
        // Tells the root that the signed-in account changed.
        std::function<void()> accountChanged;
        std::function<void(const std::optional<QString>&)> setLanguage;
        std::function<void(ThemeMode)> setTheme;
        std::function<void(bool)> setPersonalized;
        // The window's width until the view reports its own.
        double width = 0;
    };

    // The root's settings as they are now.
    struct RootValues {
        bool personalized = true;
        // The "language" setting: an app locale code, or none to follow the system.
        std::optional<QString> language;
        ThemeMode themeMode = ThemeMode::system;
        // The shell language: the app locale code of the UI locale.
        QString shellLanguage = QStringLiteral("en");
        bool operator==(const RootValues&) const = default;
    };

    NewsShell(Inputs inputs, RootValues values, QObject* parent = nullptr);
    ~NewsShell() override;

    // The root's settings changed: a feed whose identity holds them is replaced.
    void setRootValues(const RootValues& values);
    const RootValues& rootValues() const { return values_; }

    // --- operations ---
    // Switches the tab; the Saved tab reloads its lists every time it is chosen. A feature is
    // reported only when the tab changes to Search or Saved.
    Q_INVOKABLE void selectTab(int index);
    // Searches for the trimmed query when it is at least two characters long. When searches
    // overlap, the one started last decides what is shown.
    Q_INVOKABLE void runSearch();
    QCoro::Task<> search();
    // Marks the story read, records a click and shows the reader: inline (beside the list, or alone
    // below 960) or pushed as a page; the saved lists reload when a pushed reader on the Saved tab
    // closes.
    void openArticle(NewsArticle story, bool inlineReading);
    void pushedReaderClosed();
    // Counts the event and pushes its timeline.
    void openEvent(NewsEvent event);
    void countTranslation();
    void clearRecommendations();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openPersonalCenter();
    void loadSaved();
    void countFeature(NewsV2Feature feature);

    // --- what the view forwards ---
    // A category chosen in the sidebar or the filter menu: the Categories tab showing it.
    Q_INVOKABLE void showCategory(const QString& id);
    // A category pill: the Categories tab's feed changes.
    Q_INVOKABLE void chooseCategory(const QString& id);
    // A filter menu entry: "settings", "personal" or a category id.
    Q_INVOKABLE void chooseFilter(const QString& value);
    // Taps on the rows of the search results and of the shown saved list.
    Q_INVOKABLE void openSearchResult(int row);
    Q_INVOKABLE void openSavedStory(int row);
    // The shell's view has been built into a window: after its first frame has been drawn, the
    // daily usage counters are flushed once.
    Q_INVOKABLE void built(QQuickItem* view);

    // --- state ---
    QString identity() const { return inputs_.identity; }
    // The four destinations of the rail and the bottom bar, one per tab: "key" (the text key) and
    // "icon" of each.
    static QVariantList destinations();
    int tab() const { return tab_; }
    QString category() const { return category_; }
    static QStringList categories();
    // Where the category is in `categories()`, or -1.
    int categoryIndex() const { return static_cast<int>(categories().indexOf(category_)); }
    int savedSegment() const { return savedSegment_; }
    void setSavedSegment(int segment);
    const std::optional<NewsArticle>& selectedArticle() const { return selectedArticle_; }
    bool focusMode() const { return focusMode_; }
    QString searchQuery() const { return searchQuery_; }
    void setSearchQuery(const QString& query);
    bool searching() const { return searching_; }
    const QList<NewsArticle>& searchResultList() const { return searchResultList_; }
    const QList<NewsArticle>& savedList() const { return savedList_; }
    const QList<NewsArticle>& readLaterList() const { return readLaterList_; }
    bool firstFrameSeen() const { return firstFrameSeen_; }
    StoryListModel* searchResults() { return &searchResults_; }
    // The list of the selected segment.
    StoryListModel* savedStories() { return &savedStories_; }

    double width() const { return width_; }
    void setWidth(double width);
    const ShellLayout& layout() const { return layout_; }
    // The shell language.
    QString language() const { return values_.shellLanguage; }
    // Today's date in full in the shell language.
    QString today() const { return today_; }

    // The feed of the Today or Categories tab, or none on the other tabs.
    FeedView* feed() const;
    QString feedIdentity() const;
    // The reader embedded in the shell, or none.
    ReaderScreen* reader() const;
    QString readerIdentity() const;

  signals:
    void tabChanged();
    void categoryChanged();
    void savedSegmentChanged();
    void searchQueryChanged();
    void searchingChanged();
    void layoutChanged();
    void feedChanged();
    void readerChanged();
    void languageChanged();
    void todayChanged();

  private:
    // Recomputes the layout and replaces the feed and the reader whose identities changed.
    void rebuild();
    void updateFeed();
    void updateReader();
    void showSavedSegment();
    void showSearchResults();
    void updateToday();
    void count(const QString& counter);
    // Runs `change` on a later turn of the event loop: the callbacks of the readers and feeds the
    // shell holds, whose effects may replace the very object that called them.
    void later(std::function<void()> change);
    void openFollowedEvents();
    // The embedded readers' callbacks.
    void clearSelection();
    void dropFocusedStory();
    void enterFocus();
    void leaveFocus();

    Inputs inputs_;
    RootValues values_;

    int tab_ = todayTab;
    QString category_ = QStringLiteral("top");
    int savedSegment_ = 0;
    // The segment whose stories savedStories_ holds (-1: none yet).
    int shownSavedSegment_ = -1;
    std::optional<NewsArticle> selectedArticle_;
    bool focusMode_ = false;
    QString searchQuery_;
    QList<NewsArticle> searchResultList_;
    QList<NewsArticle> savedList_;
    QList<NewsArticle> readLaterList_;
    bool searching_ = false;
    bool firstFrameSeen_ = false;
    int searchGeneration_ = 0;

    double width_ = 0;
    ShellLayout layout_;
    StoryListModel searchResults_;
    StoryListModel savedStories_;
    QString today_;
    QTimer midnight_;

    QPointer<FeedView> feed_;
    QString feedIdentity_;
    QPointer<ReaderScreen> reader_;
    QString readerIdentity_;
};

} // namespace halcyra
