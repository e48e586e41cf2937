/*
 * Runs one opened story, from loading its text to translating it and recording how far it was
 * read. Construction queues two independent coroutines, one for the text and one for the event
 * that contains the story; a loaded text then starts the measuring of the lead image. New text,
 * width, image size, language or translation all go through relayout(), which picks the template
 * and refills the block model. The screen can be destroyed while a coroutine is suspended, so each
 * one holds a QPointer to it and tests that before it touches a member again.
 */
#include "reader_screen/reader_screen.h"

#include "event_timeline_screen/event_timeline_screen.h"
#include "feed_view/published.h"
#include "l10n/app_locale.h"
#include "local_ranking/local_ranking_engine.h"
#include "local_store/local_news_store.h"
#include "main/activity_tracker.h"
#include "main/news_navigator.h"
#include "news_data/news_repository.h"
#include "news_image_cache/news_image_cache.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "reader_extraction/client_reader.h"
#include "reader_screen/lead_image.h"
#include "reader_screen/reader_header.h"
#include "reader_screen/reader_keys.h"
#include "reader_translation/mac_offline_translator.h"
#include "reader_translation/translation_error.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QScopeGuard>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <exception>

namespace halcyra {

namespace {

Q_LOGGING_CATEGORY(lcReader, "halcyra.reader", QtWarningMsg)

// Marks the application busy while the screen loads, so that a screenshot waits for it.
auto busyWhileLoading() {
    // In a coroutine the guard lives in its frame, so the application stays busy across
    // suspensions and end() runs on every way out, exceptions included.
    ActivityTracker::instance().begin();
    return qScopeGuard([] { ActivityTracker::instance().end(); });
}

qint64 steadyMillis() {
    using namespace std::chrono;
    // A steady clock does not jump when the system time is changed, so differences between two
    // readings remain valid durations.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString templateName(EditorialTemplate layout) {
    switch (layout) {
    case EditorialTemplate::compact:
        return QStringLiteral("compact");
    case EditorialTemplate::classic:
        return QStringLiteral("classic");
    case EditorialTemplate::hero:
        return QStringLiteral("hero");
    case EditorialTemplate::photo:
        return QStringLiteral("photo");
    case EditorialTemplate::magazine:
        return QStringLiteral("magazine");
    case EditorialTemplate::longform:
        return QStringLiteral("longform");
    }
    return QStringLiteral("compact");
}

// The text a failed translation shows: a host error's code and message, else the failure's text.
QString translationFailureText(const std::exception& error) {
    if (const auto* failure = dynamic_cast<const TranslationError*>(&error)) {
        // A code "busy" with the message "Try later" reads "busy: Try later"; without a code the
        // message stands alone.
        if (failure->code().isEmpty())
            return failure->message();
        return failure->code() + QStringLiteral(": ") + failure->message();
    }
    return QString::fromUtf8(error.what());
}

// The ranking signal of a story, sent without waiting: its failure has no consequence here.
void sendSignal(LocalRankingEngine& ranking, const NewsArticle& article, const QString& kind,
                double value = 1) {
    // The destructor calls this too, and an exception that left a destructor would end the
    // program.
    try {
        ranking.record(article, kind, value);
    } catch (const std::exception& error) {
        qCDebug(lcReader) << "signal" << kind << "not recorded:" << error.what();
    }
}

} // namespace

ReaderScreen::ReaderScreen(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), targetLanguage_(inputs_.language) {
    setObjectName(QStringLiteral("Reader"));
    // Must come before the first now(), which calls the clock without testing it.
    if (!inputs_.clock)
        inputs_.clock = steadyMillis;
    openedAt_ = now();
    // Sets a template and an empty list of blocks, so the getters have consistent values before
    // anything is loaded.
    relayout();
    // Opening: the load and the event lookup, neither waiting for the other, once the creator has
    // had the chance to show the screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // With `this` as the context object, Qt drops the queued call if the screen is
            // destroyed before it runs.
            load();
            loadEvent();
        },
        Qt::QueuedConnection);
}

ReaderScreen::~ReaderScreen() {
    // Closing may yield no signal at all; when it does, its kind and value come from the time the
    // screen was open and the progress reached.
    if (const auto signal = closingSignal(now() - openedAt_, progress_.maximum()))
        sendSignal(inputs_.ranking, inputs_.article, signal->kind, signal->value);
}

qint64 ReaderScreen::now() const {
    return inputs_.clock();
}

// --- loading ---

QCoro::Task<> ReaderScreen::load() {
    const auto busy = busyWhileLoading();
    QPointer<ReaderScreen> self(this);
    if (!loading_) {
        loading_ = true;
        emit loadChanged();
    }
    // The copy lives in the coroutine's frame and the store is held by its own reference, because
    // inputs_ goes away with the screen while the extraction may still be running. The store
    // itself must outlive the coroutine.
    const NewsArticle article = inputs_.article;
    LocalNewsStore& store = inputs_.store;

    std::optional<LocalNewsStore::StoryState> state;
    std::optional<ReaderResult> result;
    bool fromCache = false;
    try {
        state = store.storyState(article.article_id());
        if (const std::optional<QString> body =
                store.cachedReader(article.article_id(), article.canonical_url())) {
            // Parsing has a handler of its own, so an unreadable cached body costs just the cache:
            // the state read before it is kept and the page is extracted again.
            try {
                const QByteArray json = body->toUtf8();
                result =
                    ReaderResult::fromJsonText(std::string_view(json.constData(), std::size_t(json.size())));
                fromCache = true;
            } catch (const std::exception& error) {
                qCDebug(lcReader) << "cached result not used:" << error.what();
            }
        }
    } catch (const std::exception& error) {
        // The store failed: the screen still shows what the page gives.
        qCDebug(lcReader) << "story state or cache unavailable:" << error.what();
    }

    // Reached without a result when nothing was cached, the cached body did not parse or the store
    // failed.
    if (!result) {
        ClientReader reader;
        auto extracting = reader.extract(article);
        std::optional<ReaderResult> extracted = co_await std::move(extracting);
        result = std::move(extracted);
    }
    // Done before the test of self on purpose: a story closed during extraction is still cached
    // for its next opening. A result that came from the cache is not written back.
    if (result && !fromCache) {
        try {
            store.cacheReader(article.article_id(), article.canonical_url(), result->toJsonText());
        } catch (const std::exception& error) {
            qCDebug(lcReader) << "result not cached:" << error.what();
        }
    }
    if (!self)
        co_return;

    result_ = std::move(result);
    loading_ = false;
    // Without a stored state both flags are false.
    saved_ = state && state->saved;
    readLater_ = state && state->read_later;
    // The rows are filled before loadChanged, so whoever reacts to the end of loading finds the
    // text in place.
    relayout();
    emit loadChanged();
    emit storyStateChanged();

    if (!result_)
        co_return;
    // Not awaited: the text is shown at once, and the layout is done again when the size arrives.
    assessImage();
    // A stored progress of 0.5 is restored; one of 0.02 or less leaves the story at its start.
    if (state && state->progress > 0.02)
        emit restoreScroll(state->progress);
}

// Looks for the story among the sources of each node of each event in its language. The first
// event that holds it is taken, and without a match the screen stays as it is.
QCoro::Task<> ReaderScreen::loadEvent() {
    const auto busy = busyWhileLoading();
    QPointer<ReaderScreen> self(this);
    const QString articleId = inputs_.article.article_id();
    const QString language = inputs_.article.language();
    QList<NewsEvent> events;
    try {
        auto fetching = inputs_.repository.events(language);
        events = co_await std::move(fetching);
    } catch (const std::exception& error) {
        qCDebug(lcReader) << "no event:" << error.what();
        // Leaves without touching a member, as the screen may be gone by the time the request
        // fails.
        co_return;
    }
    if (!self)
        co_return;
    for (const NewsEvent& event : events) {
        for (const EventNode& node : event.nodes()) {
            for (const NewsArticle& source : node.sources()) {
                if (source.article_id() == articleId) {
                    event_ = event;
                    emit eventChanged();
                    co_return;
                }
            }
        }
    }
}

// Measures the lead image. Until a size is known leadImageShown() is false, so a failure here
// simply leaves the story without a lead image above it.
QCoro::Task<> ReaderScreen::assessImage() {
    if (!result_)
        co_return;
    const QString url = leadImageUrl(*result_, inputs_.article);
    if (!isMeasurableImageUrl(url))
        co_return;
    // Taken after the early exits, so a story with nothing to measure never marks the application
    // busy here.
    const auto busy = busyWhileLoading();
    QPointer<ReaderScreen> self(this);
    const QUrl address(url);
    QSize size;
    try {
        auto measuring = NewsImageCache::instance().naturalSize(address);
        size = co_await std::move(measuring);
    } catch (const std::exception& error) {
        qCDebug(lcReader) << "lead image not measured:" << error.what();
        co_return;
    }
    if (!self || size.isEmpty())
        co_return;
    // The size counts twice in relayout(): in the choice of the template and in whether the lead
    // image is shown.
    imageSize_ = size;
    relayout();
}

// --- layout ---

void ReaderScreen::setAvailableWidth(double width) {
    if (width == availableWidth_)
        return;
    availableWidth_ = width;
    relayout();
}

bool ReaderScreen::wide() const {
    return wide_;
}

double ReaderScreen::columnWidth() const {
    return std::min(maxColumnWidth, availableWidth_);
}

EditorialTemplate ReaderScreen::editorialLayout() const {
    return layout_;
}

QString ReaderScreen::layoutTemplate() const {
    return templateName(layout_);
}

int ReaderScreen::titleSize() const {
    return readerTitleSize(layout_, wide_, inputs_.focusMode);
}

bool ReaderScreen::serifTitle() const {
    return halcyra::serifTitle(inputs_.language, layout_);
}

bool ReaderScreen::serifText() const {
    return halcyra::serifText(inputs_.language, layout_);
}

QString ReaderScreen::summary() const {
    if (!result_ || layout_ == EditorialTemplate::compact)
        return {};
    // Compared with the original text, also while a translation is shown.
    return hasDistinctSummary(inputs_.article.summary(), result_->text) ? inputs_.article.summary()
                                                                        : QString();
}

QString ReaderScreen::leadImage() const {
    if (!result_ || layout_ == EditorialTemplate::compact)
        return {};
    const QString url = leadImageUrl(*result_, inputs_.article);
    return leadImageShown(url, imageSize_, wide_) ? url : QString();
}

QSizeF ReaderScreen::leadImageBox() const {
    // A non-empty address means leadImageShown() saw a size, so imageSize_ holds a value when it
    // is dereferenced below.
    if (leadImage().isEmpty())
        return {};
    return halcyra::leadImageBox(*imageSize_, availableWidth_).box;
}

QSizeF ReaderScreen::leadImageSize() const {
    if (leadImage().isEmpty())
        return {};
    return halcyra::leadImageBox(*imageSize_, availableWidth_).image;
}

bool ReaderScreen::leadImageRounded() const {
    return layout_ != EditorialTemplate::hero && layout_ != EditorialTemplate::photo;
}

QString ReaderScreen::author() const {
    // The author found in the page goes before the one the article came with.
    if (result_ && result_->author)
        return *result_->author;
    return inputs_.article.author().value_or(QString());
}

QString ReaderScreen::publishedText() const {
    return published(inputs_.article.published_at(), localeForCode(inputs_.language));
}

void ReaderScreen::setLanguage(const QString& language) {
    if (language == inputs_.language)
        return;
    // Must be compared before the language is overwritten. With both at "en", a switch to "fr"
    // moves the target along; a target of "de" chosen by the user stays.
    const bool targetFollows = targetLanguage_ == inputs_.language;
    inputs_.language = language;
    if (targetFollows) {
        targetLanguage_ = language;
        emit translationChanged();
    }
    emit languageChanged();
    // The serif rules read the UI language, so the layout is announced again even when the
    // template stays the same.
    relayout();
}

// Derives everything that depends on width, text, image size and translation. Calling it again
// with nothing changed is harmless to the list, since the model ignores equal rows, but
// layoutChanged is still emitted.
void ReaderScreen::relayout() {
    // 600 is wide and 599 is not; the title size and the least size of a lead image depend on
    // this.
    const bool wide = availableWidth_ >= 600;
    const qsizetype textLength = result_ ? result_->text.size() : 0;
    const EditorialTemplate layout =
        editorialTemplate(inputs_.article, textLength, imageSize_, editorialMinWidth(availableWidth_));
    // Both members are set before the rows are built, as the lines below read them.
    wide_ = wide;
    layout_ = layout;
    if (result_) {
        // The lead image leads the story only when it is shown, and not in the compact template.
        const QString url = leadImageUrl(*result_, inputs_.article);
        // The same conditions as in leadImage(). Change them together: if they differ, the image
        // appears both above and within the text, or in neither place.
        const bool leadShown =
            layout_ != EditorialTemplate::compact && leadImageShown(url, imageSize_, wide_);
        // A translation that exists but is switched off is passed as none, which brings back the
        // original text without discarding the translation.
        const std::optional<QString> translation =
            showTranslation_ ? translatedText_ : std::optional<QString>();
        blocks_.setRows(layoutReaderBlocks(*result_, layout_, leadShown ? url : QString(), translation));
    } else {
        blocks_.setRows({});
    }
    emit layoutChanged();
}

// --- story state ---

void ReaderScreen::retry() {
    // Goes through the whole load again, cache included. A QCoro task starts at once and runs on
    // when its Task object is dropped, so nothing has to be kept here.
    load();
}

void ReaderScreen::toggleSave() {
    const bool save = !saved_;
    try {
        inputs_.store.updateStory(inputs_.article, {.saved = save});
        inputs_.ranking.record(inputs_.article,
                               save ? QStringLiteral("bookmark") : QStringLiteral("bookmark_remove"));
    } catch (const std::exception& error) {
        qCDebug(lcReader) << "save not changed:" << error.what();
        return;
    }
    saved_ = save;
    emit storyStateChanged();
}

void ReaderScreen::toggleReadLater() {
    const bool later = !readLater_;
    try {
        // The flag shown changes after the store has accepted the update, so a failed write leaves
        // the button as it was.
        inputs_.store.updateStory(inputs_.article, {.readLater = later});
    } catch (const std::exception& error) {
        qCDebug(lcReader) << "read later not changed:" << error.what();
        return;
    }
    readLater_ = later;
    emit storyStateChanged();
}

void ReaderScreen::showReason() {
    QString reason;
    try {
        const auto profile = inputs_.ranking.profile();
        // With ranking switched off, or without a profile, the order is explained as "recent"; a
        // reason not known below ends up there as well.
        reason = inputs_.ranking.enabled() && profile ? profile->reasonFor(inputs_.article)
                                                      : QStringLiteral("recent");
    } catch (const std::exception& error) {
        qCDebug(lcReader) << "no reason:" << error.what();
        return;
    }
    const QString key = reason == u"category" ? QStringLiteral("reasonCategory")
                        : reason == u"source" ? QStringLiteral("reasonSource")
                                              : QStringLiteral("reasonRecent");
    question_.ask(QStringLiteral("reason"), {}, key); // answered by closing the dialog; nothing follows
}

void ReaderScreen::feedback(const QString& value) {
    try {
        if (value == u"dislike")
            inputs_.ranking.dislike(inputs_.article);
        else if (value == u"block")
            inputs_.ranking.blockSource(inputs_.article);
        else
            return;
    } catch (const std::exception& error) {
        qCDebug(lcReader) << "feedback not recorded:" << error.what();
        return;
    }
    // Taken before the callback, because afterwards it is the one means of telling whether the
    // screen still exists.
    QPointer<ReaderScreen> self(this);
    if (inputs_.onFeedback)
        inputs_.onFeedback(); // may remove this screen
    // self is tested first, since inputs_ is gone if the callback removed the screen. An embedded
    // screen is not closed here.
    if (self && !inputs_.embedded)
        inputs_.navigator.close(this);
}

void ReaderScreen::chooseMenuItem(const QString& value) {
    if (value == u"reason")
        showReason();
    else if (value == u"later")
        toggleReadLater();
    else if (value == u"dislike" || value == u"block")
        feedback(value);
}

void ReaderScreen::back() {
    // The callback replaces closing; an embedded screen without one does nothing.
    if (inputs_.onBack)
        inputs_.onBack();
    else if (!inputs_.embedded)
        inputs_.navigator.close(this);
}

void ReaderScreen::toggleFocus() {
    if (inputs_.onToggleFocus)
        inputs_.onToggleFocus();
}

// --- progress ---

void ReaderScreen::scrolled(double offset, double extent) {
    const auto write = progress_.scrolled(offset, extent, now());
    // The tracker decides which scroll steps are worth a write; the others end here without
    // touching the store.
    if (!write)
        return;
    // Sent ahead of the store update, so a failing store does not cost the signal.
    if (write->complete)
        sendSignal(inputs_.ranking, inputs_.article, QStringLiteral("complete"));
    try {
        inputs_.store.updateStory(inputs_.article, {.read = true, .progress = write->progress});
    } catch (const std::exception& error) {
        qCDebug(lcReader) << "progress not stored:" << error.what();
    }
}

bool ReaderScreen::pressKey(int key, int modifiers, double offset, double viewport, double extent) {
    const ReaderKeys::Outcome outcome =
        ReaderKeys::press(key, Qt::KeyboardModifiers(modifiers), offset, viewport, extent);
    switch (outcome.action) {
    case ReaderKeys::Action::scroll:
        emit scrollTo(outcome.offset);
        return true;
    case ReaderKeys::Action::back:
        back();
        // True tells the caller that the key was used. back() may close the screen, so no member
        // is read after it.
        return true;
    case ReaderKeys::Action::none:
        break;
    }
    return false;
}

// --- dialogs ---

void ReaderScreen::answerDialog(const QString& answer) {
    question_.answer(answer);
}

// --- translation ---

QStringList ReaderScreen::translationLanguages() const {
    return appLocaleCodes();
}

void ReaderScreen::setShowTranslation(bool show) {
    // Without a translated text there is nothing to switch to, so the flag cannot become true
    // before a translation has succeeded.
    if (show == showTranslation_ || (show && !translatedText_))
        return;
    showTranslation_ = show;
    relayout();
    emit translationChanged();
}

void ReaderScreen::translate() {
    translateStory();
}

// Asks for a language, then for leave to download each missing model, then translates and shows
// the result. Every wait can outlast the screen, and the user can end the flow at each question.
QCoro::Task<> ReaderScreen::translateStory() {
    if (!result_)
        co_return;
    QPointer<ReaderScreen> self(this);
    auto choosing = question_.ask(QStringLiteral("languages"));
    const QString target = co_await std::move(choosing);
    // An answer that is not an app locale code ends the flow with the previous target kept.
    if (!self || !isAppLocaleCode(target))
        co_return;
    targetLanguage_ = target;
    emit translationChanged();
    const NewsArticle article = inputs_.article;
    // The story is already in that language; the choice is remembered all the same, as it was
    // stored above.
    if (target == article.language())
        co_return;

    MacOfflineTranslator& translator = inputs_.translator;
    // Copied, because a retry can replace result_ while the flow waits, and the frame must not
    // refer to a screen that may be gone.
    const QString text = result_->text;
    const QString source = article.language();
    try {
        auto checking = translator.missingModels(source, target);
        const QStringList missing = co_await std::move(checking);
        // Two missing models mean two questions, each followed by its download. Any answer but
        // "yes" gives up the whole translation.
        for (const QString& code : missing) {
            // Needed on every round: the wait for the models or for the previous download has just
            // ended, and question_ belongs to the screen.
            if (!self)
                co_return;
            auto asking = question_.ask(QStringLiteral("download"), code);
            const QString answer = co_await std::move(asking);
            if (!self || answer != u"yes")
                co_return;
            auto downloading = translator.download(code);
            co_await std::move(downloading);
        }
        if (!self)
            co_return;
        translating_ = true;
        emit translationChanged();
        // Begins after the questions and downloads, so a dialog waiting for the user does not keep
        // the application busy on behalf of this flow.
        const auto busy = busyWhileLoading();
        auto translating = translator.translate(article, text, target);
        const QString translation = co_await std::move(translating);
        if (!self)
            co_return;
        if (inputs_.onTranslationUsed) {
            inputs_.onTranslationUsed();
            // The callback runs code from outside, which may have removed the screen, so the test
            // is repeated before the members are set.
            if (!self)
                co_return;
        }
        // Text and flag are set before relayout(), which reads both to build the translated rows.
        translatedText_ = translation;
        translatedLanguage_ = target;
        showTranslation_ = true;
        translating_ = false;
        relayout();
        emit translationChanged();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        translating_ = false;
        emit translationChanged();
        inputs_.navigator.showMessage(translationFailureText(error));
    }
}

// --- links ---

void ReaderScreen::openOriginal() {
    openOriginalPage();
}

QCoro::Task<> ReaderScreen::openOriginalPage() {
    QPointer<ReaderScreen> self(this);
    // Strict parsing makes a malformed address an invalid QUrl instead of a corrected one.
    const QUrl address(inputs_.article.canonical_url(), QUrl::StrictMode);
    bool opened = false;
    try {
        auto opening = inputs_.webCore.open(address);
        co_await std::move(opening);
        opened = true;
    } catch (const std::exception&) {
    }
    // The navigator is reached through inputs_, so a failure that comes after the screen is gone
    // is not reported.
    if (!opened && self)
        inputs_.navigator.showMessage(qtTrId("readerUnavailable"));
}

QString ReaderScreen::eventLabel() const {
    if (!event_)
        return {};
    // An event with 12 reports and 3 nodes reads "12 · 3".
    return QString::number(event_->report_count()) + QStringLiteral(" · ") +
           QString::number(event_->node_count());
}

void ReaderScreen::openEvent() {
    if (!event_)
        return;
    // The callback below outlives this call and possibly this screen, so it captures the services
    // by reference and the language by value, never `this`. The services must outlive the
    // timeline.
    LocalNewsStore& store = inputs_.store;
    NewsRepository& repository = inputs_.repository;
    MacOfflineTranslator& translator = inputs_.translator;
    LocalRankingEngine& ranking = inputs_.ranking;
    MacCorvaneWebCore& webCore = inputs_.webCore;
    NewsNavigator& navigator = inputs_.navigator;
    const QString language = inputs_.language;
    // A story opened from the timeline gets a reader of its own, pushed above it, without callbacks:
    // its translations are not counted as the shell's.
    auto openArticle = [&store, &repository, &translator, &ranking, &webCore, &navigator,
                        language](const NewsArticle& story) {
        auto* reader = new ReaderScreen(
            Inputs{story, store, repository, translator, ranking, webCore, navigator, language});
        navigator.push(QStringLiteral("ReaderScreen"), reader);
    };
    // The timeline is given the story's language, while a reader opened from it gets the UI
    // language captured above.
    auto* timeline = new EventTimelineScreen(EventTimelineScreen::Inputs{
        *event_, store, webCore, navigator, inputs_.article.language(), std::move(openArticle)});
    navigator.push(QStringLiteral("EventTimelineScreen"), timeline);
}

} // namespace halcyra
