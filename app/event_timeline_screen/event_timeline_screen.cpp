/*
 * Drives the page of one event. showNodes() turns the condensed choice into positions in the
 * event's node list and then into the cards of the model, and selection and source lookups work on
 * the rows of that model. Following goes through the store, the page's width through
 * TimelineLayout, and stories open through the creator's callback or the web core. State changes
 * are announced by signals that several properties share, so fields are updated before their
 * signal is sent.
 */
#include "event_timeline_screen/event_timeline_screen.h"

#include "event_timeline_screen/event_node_labels.h"
#include "event_timeline_screen/visible_nodes.h"
#include "l10n/copy_table.h"
#include "local_store/local_news_store.h"
#include "main/news_navigator.h"
#include "news_ui/news_icon.h"
#include "news_web_core/mac_corvane_web_core.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <exception>

namespace halcyra {

namespace {
Q_LOGGING_CATEGORY(timelineLog, "halcyra.timeline", QtWarningMsg)
}

EventTimelineScreen::EventTimelineScreen(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("Event timeline"));
    // Needs inputs_ to be set already, and fills the model before the page can read it.
    showNodes();
    try {
        following_ = inputs_.store.followsEvent(inputs_.event.event_id());
    } catch (const std::exception& e) {
        // The button then offers to follow, as it does before the answer is known.
        qCDebug(timelineLog) << "could not read the follow state:" << e.what();
    }
}

EventTimelineScreen::~EventTimelineScreen() = default;

// Rebuilds visible_ and the model together, because row i of nodes_ must be the event's node at
// visible_[i]. In the condensed list row 3 may be node 5 of the event, so a row must not be used
// as an index into the event's nodes.
void EventTimelineScreen::showNodes() {
    const QList<EventNode>& all = inputs_.event.nodes();
    visible_ = visibleNodes(all, condensed_);
    // Cards show their times in the UI locale (the application's default locale); the wide layout's
    // list in the formatting locale of the process's environment, whatever the UI language.
    const QLocale cardLocale;
    const QLocale listLocale = QLocale::system();
    QList<EventNodeCard> cards;
    cards.reserve(visible_.size());
    for (int position : visible_)
        cards.append(EventNodeCard::make(all[position], cardLocale, listLocale));
    nodes_.reset(std::move(cards));
}

void EventTimelineScreen::setCondensed(bool condensed) {
    if (condensed != condensed_) {
        condensed_ = condensed;
        showNodes();
        emit condensedChanged();
    }
    // Runs even when the choice is unchanged, so setting the same value again still returns the
    // selection to the first node.
    selectedIndex_ = 0;
    emit selectionChanged();
}

void EventTimelineScreen::select(int index) {
    // Rejecting negative indexes here lets hasSelectedNode() test the upper bound alone. Selecting
    // the current row again sends no signal.
    if (index < 0 || index >= nodes_.count() || index == selectedIndex_)
        return;
    selectedIndex_ = index;
    emit selectionChanged();
}

EventNodeCard EventTimelineScreen::selectedNode() const {
    // With no nodes, index 0 is already out of range and an empty card is returned.
    return hasSelectedNode() ? nodes_.card(selectedIndex_) : EventNodeCard();
}

QString EventTimelineScreen::countsLine(const QString& countsText) const {
    return timelineCountsLine(titleSource(), countsText);
}

QString EventTimelineScreen::followIcon() const {
    return bookmarkIcon(following_);
}

QString EventTimelineScreen::followLabel() const {
    // The label names what pressing the button will do, while the icon shows the present state.
    return copyText(inputs_.language,
                    following_ ? QStringLiteral("unfollowEvent") : QStringLiteral("followEvent"));
}

void EventTimelineScreen::setAvailableWidth(double width) {
    if (width == availableWidth_)
        return;
    availableWidth_ = width;
    const TimelineLayout layout = TimelineLayout::of(width);
    // A new width need not change the layout: from 900 to 1000 the column stays at 820 and the
    // title at 36, so no signal is sent.
    if (layout == layout_)
        return;
    layout_ = layout;
    emit layoutChanged();
}

void EventTimelineScreen::toggleFollow() {
    const bool follow = !following_;
    try {
        inputs_.store.setEventFollow(inputs_.event, inputs_.language, follow);
    } catch (const std::exception& e) {
        qCDebug(timelineLog) << "could not change the follow state:" << e.what();
        return;
    }
    following_ = follow;
    emit followingChanged();
}

// Looks a source up by its row among the shown nodes and returns null when either index is out of
// range. The pointer leads into data held by the model's card, so it must not be kept across a
// reset of nodes_.
const NewsArticle* EventTimelineScreen::sourceAt(int index, int source) const {
    if (index < 0 || index >= nodes_.count())
        return nullptr;
    const QList<NewsArticle>& sources = nodes_.card(index).node().sources();
    return source >= 0 && source < sources.size() ? &sources[source] : nullptr;
}

void EventTimelineScreen::openSource(int index, int source) {
    const NewsArticle* article = sourceAt(index, source);
    if (article && inputs_.openArticle)
        inputs_.openArticle(*article);
}

void EventTimelineScreen::openOriginal(int index, int source) {
    // The coroutine starts at once and finishes on its own; the discarded task gives QML nothing
    // to wait for.
    openOriginalPage(index, source);
}

QCoro::Task<> EventTimelineScreen::openOriginalPage(int index, int source) {
    const NewsArticle* article = sourceAt(index, source);
    if (!article)
        co_return;
    // The page may be destroyed while the coroutine is suspended, so no member may be touched
    // after co_await until self has been checked. The article is read before that point for the
    // same reason, as switching the condensed choice in the meantime would replace the cards.
    QPointer<EventTimelineScreen> self(this);
    NewsNavigator& navigator = inputs_.navigator;
    // Strict parsing leaves a malformed address invalid instead of trying to repair it.
    const QUrl address(article->canonical_url(), QUrl::StrictMode);
    bool opened = false;
    try {
        auto opening = inputs_.webCore.open(address);
        co_await std::move(opening);
        opened = true;
    } catch (const std::exception&) {
    }
    if (!opened && self)
        navigator.showMessage(qtTrId("readerUnavailable"));
}

void EventTimelineScreen::back() {
    inputs_.navigator.close(this);
}

} // namespace halcyra
