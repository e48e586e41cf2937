#include "main/focus_origin.h"

#include "news_ui/story_card.h"

#include <QQuickWindow>

#include <memory>

namespace halcyra {

namespace {

// The item, else the card of the story; false when neither is shown.
bool focusOn(const QPointer<QQuickItem>& item, const QPointer<QQuickWindow>& window, const QString& storyId) {
    if (item && item->window() && item->isVisible()) {
        item->forceActiveFocus(Qt::OtherFocusReason);
        return true;
    }
    if (storyId.isEmpty() || !window)
        return false;
    if (QQuickItem* card = FocusOrigin::cardOf(window->contentItem(), storyId)) {
        card->forceActiveFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// Whether the focus is on the item or on a card of the story.
bool focusIsBack(const QPointer<QQuickItem>& item, const QPointer<QQuickWindow>& window,
                 const QString& storyId) {
    QQuickItem* focused = window ? window->activeFocusItem() : nullptr;
    if (!focused)
        return false;
    return focused == item || (!storyId.isEmpty() && FocusOrigin::storyOf(focused) == storyId);
}

} // namespace

void FocusOrigin::remember(QQuickItem* focused) {
    item_ = focused;
    window_ = focused ? focused->window() : nullptr;
    storyId_ = storyOf(focused);
}

void FocusOrigin::restore() {
    if (!window_)
        return;
    focusOn(item_, window_, storyId_);
    // Once more after the next frame, in case the list replaced the card as it laid itself out.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(window_, &QQuickWindow::frameSwapped, window_,
                          [item = item_, window = window_, storyId = storyId_, connection] {
                              QObject::disconnect(*connection);
                              if (!focusIsBack(item, window, storyId))
                                  focusOn(item, window, storyId);
                          });
    window_->update();
}

QString FocusOrigin::storyOf(const QQuickItem* item) {
    if (!item)
        return {};
    const QVariant story = item->property("story");
    return story.metaType() == QMetaType::fromType<StoryCard>() ? story.value<StoryCard>().articleId()
                                                                : QString();
}

QQuickItem* FocusOrigin::cardOf(QQuickItem* root, const QString& articleId) {
    if (!root || articleId.isEmpty() || !root->isVisible())
        return nullptr;
    if (root->activeFocusOnTab() && storyOf(root) == articleId)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* card = cardOf(child, articleId))
            return card;
    }
    return nullptr;
}

} // namespace halcyra
