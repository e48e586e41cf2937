#pragma once

#include "editorial_layout/editorial_template.h"
#include "news_data/news_article.h"
#include "news_data/news_event.h"
#include "news_ui/dialog_question.h"
#include "reader_extraction/reader_result.h"
#include "reader_screen/reader_block_model.h"
#include "reader_screen/reading_progress.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace halcyra {

class LocalNewsStore;
class LocalRankingEngine;
class MacCorvaneWebCore;
class MacOfflineTranslator;
class NewsNavigator;
class NewsRepository;

// One story in reader mode: its header, lead image and extracted text in the story's editorial
// template, with saving, read-later, feedback, translation and the links to its event and its
// publisher's page. Shown embedded in the shell or pushed as its own page (ReaderScreen.qml draws it).
//
// The screen opens on the next turn of the event loop after it is made: it loads the story (reader
// cache first, else the publisher's page) and looks up the story's event, neither waiting for the
// other. Every step that waits checks afterwards that the screen still exists; work already started
// (store writes, signals) completes anyway. When the screen goes, it sends its closing signal
// ("skip" or "dwell").
//
// Failures of saving, read-later, feedback and the reason are not caught as such: the action stops at
// the failing step and nothing after it happens. Progress writes and signals are not waited for and
// their failures are ignored.
class ReaderScreen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReaderScreenController)
    QML_UNCREATABLE("Created by the screen that shows a story")

    // The story and how the screen is shown.
    Q_PROPERTY(QString publisherName READ publisherName CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString publishedText READ publishedText NOTIFY languageChanged)
    Q_PROPERTY(QString storyLanguage READ storyLanguage CONSTANT)
    Q_PROPERTY(bool embedded READ embedded CONSTANT)
    Q_PROPERTY(bool focusMode READ focusMode CONSTANT)
    Q_PROPERTY(bool canToggleFocus READ canToggleFocus CONSTANT)
    Q_PROPERTY(bool canGoBack READ canGoBack CONSTANT)

    // Loading and the story's state.
    Q_PROPERTY(bool loading READ loading NOTIFY loadChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY loadChanged)
    Q_PROPERTY(QString author READ author NOTIFY loadChanged)
    Q_PROPERTY(bool saved READ saved NOTIFY storyStateChanged)
    Q_PROPERTY(bool readLater READ readLater NOTIFY storyStateChanged)

    // The layout of the reader content, for the width it is given.
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY layoutChanged)
    Q_PROPERTY(QString layoutTemplate READ layoutTemplate NOTIFY layoutChanged)
    Q_PROPERTY(int titleSize READ titleSize NOTIFY layoutChanged)
    Q_PROPERTY(bool serifTitle READ serifTitle NOTIFY layoutChanged)
    Q_PROPERTY(bool serifText READ serifText NOTIFY layoutChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY layoutChanged)
    Q_PROPERTY(QString leadImage READ leadImage NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF leadImageBox READ leadImageBox NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF leadImageSize READ leadImageSize NOTIFY layoutChanged)
    Q_PROPERTY(bool leadImageRounded READ leadImageRounded NOTIFY layoutChanged)
    Q_PROPERTY(halcyra::ReaderBlockModel* blocks READ blocks CONSTANT)

    // Translation.
    Q_PROPERTY(bool translating READ translating NOTIFY translationChanged)
    Q_PROPERTY(bool hasTranslation READ hasTranslation NOTIFY translationChanged)
    Q_PROPERTY(bool showTranslation READ showTranslation WRITE setShowTranslation NOTIFY translationChanged)
    Q_PROPERTY(QString targetLanguage READ targetLanguage NOTIFY translationChanged)
    // The language of the article text as shown: the story's, or the translation's.
    Q_PROPERTY(QString textLanguage READ textLanguage NOTIFY translationChanged)
    Q_PROPERTY(QStringList translationLanguages READ translationLanguages CONSTANT)

    // The story's event.
    Q_PROPERTY(bool hasEvent READ hasEvent NOTIFY eventChanged)
    Q_PROPERTY(QString eventLabel READ eventLabel NOTIFY eventChanged)
    Q_PROPERTY(int eventReports READ eventReports NOTIFY eventChanged)
    Q_PROPERTY(int eventMoments READ eventMoments NOTIFY eventChanged)

    // The question the screen asks, drawn as a dialog: "" (none), "languages" (the translation target,
    // answered with a language code), "download" (a model for dialogLanguage, answered "yes" or "no")
    // or "reason" (why this story: the text reasonKey, answered with anything).
    Q_PROPERTY(QString dialog READ dialog NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogLanguage READ dialogLanguage NOTIFY dialogChanged)
    Q_PROPERTY(QString reasonKey READ reasonKey NOTIFY dialogChanged)

  public:
    struct Inputs {
        NewsArticle article;
        LocalNewsStore& store;
        NewsRepository& repository;
        MacOfflineTranslator& translator;
        LocalRankingEngine& ranking;
        MacCorvaneWebCore& webCore;
        // Pushes the event timeline, closes a pushed reader, shows transient messages.
        NewsNavigator& navigator;
        // The UI language: the first translation target.
        QString language;
        bool embedded = false;
        bool focusMode = false;
        // Each is optional: an empty function hides what it serves (focus button, back button).
        std::function<void()> onToggleFocus{};
        std::function<void()> onBack{};
        std::function<void()> onFeedback{};
        std::function<void()> onTranslationUsed{};
        // Milliseconds of a steady clock, for the time the screen stays open and the progress
        // throttle; empty: the system's steady clock. Tests give their own.
        std::function<qint64()> clock{};
    };

    explicit ReaderScreen(Inputs inputs, QObject* parent = nullptr);
    ~ReaderScreen() override;

    // What the screen was opened with.
    const Inputs& inputs() const { return inputs_; }

    const NewsArticle& article() const { return inputs_.article; }
    const QString& language() const { return inputs_.language; }
    // The UI language changed while the screen is open: its dates, fonts and first translation target
    // follow; a target the user chose stays.
    void setLanguage(const QString& language);

    // Fills the result (reader cache, else the publisher's page, which is then cached) and the saved
    // and read-later flags, then measures the lead image and asks the page to restore the stored
    // reading position. Also the retry.
    QCoro::Task<> load();
    // Finds the event whose timeline reports this story; failures leave it unknown.
    QCoro::Task<> loadEvent();
    // Learns the lead image's natural size through the image cache (https images only).
    QCoro::Task<> assessImage();
    // The translation flow: target language, model downloads, translation.
    QCoro::Task<> translateStory();
    // Opens the story's canonical address in the in-app browser.
    QCoro::Task<> openOriginalPage();

    // Actions of the page.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggleSave();
    Q_INVOKABLE void toggleReadLater();
    Q_INVOKABLE void showReason();
    // "dislike" or "block".
    Q_INVOKABLE void feedback(const QString& value);
    // An item of the "more" menu: "reason", "later", "dislike" or "block".
    Q_INVOKABLE void chooseMenuItem(const QString& value);
    Q_INVOKABLE void translate();
    Q_INVOKABLE void openOriginal();
    Q_INVOKABLE void openEvent();
    Q_INVOKABLE void back();
    Q_INVOKABLE void toggleFocus();
    Q_INVOKABLE void answerDialog(const QString& answer);
    // The content list scrolled to `offset` of at most `extent` (its maximum scroll position).
    Q_INVOKABLE void scrolled(double offset, double extent);
    // A key pressed while the keyboard focus is in the reader, whose content is at `offset` in a
    // viewport `viewport` high and scrolls up to `extent`: a scroll key asks the page to scroll
    // (scrollTo), a back key goes back (ReaderKeys). False when the key does neither.
    Q_INVOKABLE bool pressKey(int key, int modifiers, double offset, double viewport, double extent);

    // State.
    QString publisherName() const { return inputs_.article.publisherName(); }
    QString title() const { return inputs_.article.title(); }
    QString publishedText() const;
    QString storyLanguage() const { return inputs_.article.language(); }
    bool embedded() const { return inputs_.embedded; }
    bool focusMode() const { return inputs_.focusMode; }
    bool canToggleFocus() const { return bool(inputs_.onToggleFocus); }
    bool canGoBack() const { return bool(inputs_.onBack); }
    bool loading() const { return loading_; }
    bool hasResult() const { return result_.has_value(); }
    const std::optional<ReaderResult>& result() const { return result_; }
    QString author() const;
    bool saved() const { return saved_; }
    bool readLater() const { return readLater_; }
    const std::optional<NewsEvent>& event() const { return event_; }
    const std::optional<QSize>& imageSize() const { return imageSize_; }
    const ReadingProgress& progress() const { return progress_; }

    double availableWidth() const { return availableWidth_; }
    void setAvailableWidth(double width);
    bool wide() const;
    // The text column: the available width up to 760, centred (its text is inset 20 on each side).
    static constexpr double maxColumnWidth = 760;
    double columnWidth() const;
    EditorialTemplate editorialLayout() const;
    QString layoutTemplate() const;
    int titleSize() const;
    bool serifTitle() const;
    bool serifText() const;
    QString summary() const;
    QString leadImage() const;
    QSizeF leadImageBox() const;
    QSizeF leadImageSize() const;
    bool leadImageRounded() const;
    ReaderBlockModel* blocks() { return &blocks_; }

    bool translating() const { return translating_; }
    bool hasTranslation() const { return translatedText_.has_value(); }
    const std::optional<QString>& translatedText() const { return translatedText_; }
    bool showTranslation() const { return showTranslation_; }
    void setShowTranslation(bool show);
    QString targetLanguage() const { return targetLanguage_; }
    QString textLanguage() const { return showTranslation_ ? translatedLanguage_ : storyLanguage(); }
    QStringList translationLanguages() const;

    bool hasEvent() const { return event_.has_value(); }
    QString eventLabel() const;
    int eventReports() const { return event_ ? int(event_->report_count()) : 0; }
    int eventMoments() const { return event_ ? int(event_->node_count()) : 0; }

    QString dialog() const { return question_.dialog(); }
    QString dialogLanguage() const { return question_.language(); }
    QString reasonKey() const { return question_.reason(); }

  signals:
    void loadChanged();
    void storyStateChanged();
    void layoutChanged();
    void translationChanged();
    void eventChanged();
    void dialogChanged();
    void languageChanged();
    // The page jumps the content to `progress` of its scroll extent once the next frame is laid out.
    void restoreScroll(double progress);
    // The page moves the content to `offset` at once.
    void scrollTo(double offset);

  private:
    qint64 now() const;
    // Recomputes what the layout derives from the result, the width, the image size and the
    // translation, and tells the page when it changed.
    void relayout();

    Inputs inputs_;
    qint64 openedAt_ = 0;

    bool loading_ = true;
    std::optional<ReaderResult> result_;
    bool saved_ = false;
    bool readLater_ = false;
    std::optional<NewsEvent> event_;
    std::optional<QSize> imageSize_;
    QString targetLanguage_;
    std::optional<QString> translatedText_;
    QString translatedLanguage_;
    bool showTranslation_ = false;
    bool translating_ = false;
    ReadingProgress progress_;

    double availableWidth_ = 0;
    bool wide_ = false;
    EditorialTemplate layout_ = EditorialTemplate::compact;
    ReaderBlockModel blocks_;

    DialogQuestion question_{[this] { emit dialogChanged(); }};
};

} // namespace halcyra
