/*
 * Turns mouse, key, hover and focus events into the button's states and its clicked signal, and
 * places the background and content. A press and its release are paired through pressed_: the
 * release clicks only if the press still holds, and losing the grab, the focus, the visibility or
 * the enabled state drops it. Changes of padding, insets, parts or size end in layOut(), which
 * works out both rectangles afresh. Values are stored before their signals go out, so handlers
 * read the new state.
 */
#include "news_button_base.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace halcyra {

namespace {

// Focus that came from the keyboard, which is when a focus ring shows where the focus is.
bool fromKeyboard(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

} // namespace

NewsButtonBase::NewsButtonBase(QQuickItem* parent) : QQuickItem(parent) {
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // Passed on here because setHoverEnabled() returns early for a value equal to the initial one
    // and would never tell the item.
    setAcceptHoverEvents(hoverEnabled_);
}

void NewsButtonBase::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    emit textChanged();
}

void NewsButtonBase::setHoverEnabled(bool enabled) {
    if (enabled == hoverEnabled_)
        return;
    hoverEnabled_ = enabled;
    setAcceptHoverEvents(enabled);
    // With hover events off no leave event would clear the state, so it is cleared here.
    if (!enabled)
        setHovered(false);
    emit hoverEnabledChanged();
}

void NewsButtonBase::setPadding(qreal padding) {
    if (qFuzzyCompare(padding, padding_))
        return;
    padding_ = padding;
    // One signal serves all the paddings, since a side without a value of its own follows this
    // one.
    emit paddingChanged();
    layOut();
}

void NewsButtonBase::setSide(std::optional<qreal>& side, std::optional<qreal> padding) {
    // A side set to the common value still differs from an unset one: with padding 8, a side set
    // to 8 stays at 8 when the padding becomes 12, while std::nullopt makes it follow again.
    if (side == padding)
        return;
    side = padding;
    emit paddingChanged();
    layOut();
}

void NewsButtonBase::setLeftInset(qreal inset) {
    setInsets(QMarginsF(inset, insets_.top(), insets_.right(), insets_.bottom()));
}

void NewsButtonBase::setRightInset(qreal inset) {
    setInsets(QMarginsF(insets_.left(), insets_.top(), inset, insets_.bottom()));
}

void NewsButtonBase::setTopInset(qreal inset) {
    setInsets(QMarginsF(insets_.left(), inset, insets_.right(), insets_.bottom()));
}

void NewsButtonBase::setBottomInset(qreal inset) {
    setInsets(QMarginsF(insets_.left(), insets_.top(), insets_.right(), inset));
}

void NewsButtonBase::setInsets(const QMarginsF& insets) {
    if (insets == insets_)
        return;
    insets_ = insets;
    emit insetChanged();
    layOut();
}

qreal NewsButtonBase::availableWidth() const {
    // Never negative: a width of 20 with 12 of padding on either side gives 0, not -4.
    return std::max<qreal>(0, width() - leftPadding() - rightPadding());
}

qreal NewsButtonBase::availableHeight() const {
    return std::max<qreal>(0, height() - topPadding() - bottomPadding());
}

void NewsButtonBase::setBackground(QQuickItem* background) {
    adopt(background_, background, &NewsButtonBase::implicitBackgroundSizeChanged);
    // A z of 0 counts as not chosen, and -1 puts the background behind the content; any other z
    // set on the item is kept.
    if (background && qFuzzyIsNull(background->z()))
        background->setZ(-1);
    emit backgroundChanged();
}

void NewsButtonBase::setContentItem(QQuickItem* contentItem) {
    adopt(contentItem_, contentItem, &NewsButtonBase::implicitContentSizeChanged);
    emit contentItemChanged();
}

void NewsButtonBase::adopt(QQuickItem*& part, QQuickItem* item,
                           void (NewsButtonBase::*implicitSizeChanged)()) {
    if (item == part)
        return;
    if (part) {
        // Without this the old item's implicit size changes would still be announced as the
        // button's. The item is only detached, not deleted.
        disconnect(part, nullptr, this, nullptr);
        part->setParentItem(nullptr);
    }
    // Stored before the signal below, because the implicit size getters read the new item through
    // this member.
    part = item;
    if (item) {
        item->setParentItem(this);
        connect(item, &QQuickItem::implicitWidthChanged, this, implicitSizeChanged);
        connect(item, &QQuickItem::implicitHeightChanged, this, implicitSizeChanged);
    }
    emit(this->*implicitSizeChanged)();
    layOut();
}

void NewsButtonBase::layOut() {
    if (background_) {
        background_->setPosition({insets_.left(), insets_.top()});
        // Negative insets let the background reach beyond the button: a width of 100 with left and
        // right insets of -4 gives 108, starting at x = -4.
        background_->setSize({std::max<qreal>(0, width() - insets_.left() - insets_.right()),
                              std::max<qreal>(0, height() - insets_.top() - insets_.bottom())});
    }
    if (contentItem_) {
        contentItem_->setPosition({leftPadding(), topPadding()});
        contentItem_->setSize({availableWidth(), availableHeight()});
    }
}

void NewsButtonBase::click() {
    // Checked here because a direct call bypasses event delivery, which leaves disabled items out.
    if (isEnabled())
        emit clicked();
}

void NewsButtonBase::setHovered(bool hovered) {
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    emit hoveredChanged();
}

void NewsButtonBase::setPressed(bool pressed) {
    if (pressed == pressed_)
        return;
    pressed_ = pressed;
    emit pressedChanged();
}

void NewsButtonBase::setVisualFocus(bool visualFocus) {
    if (visualFocus == visualFocus_)
        return;
    visualFocus_ = visualFocus;
    emit visualFocusChanged();
}

void NewsButtonBase::mousePressEvent(QMouseEvent* event) {
    // Focus gained with this reason is not from the keyboard, so focusInEvent() turns visual focus
    // off.
    forceActiveFocus(Qt::MouseFocusReason);
    setPressed(true);
    event->accept();
}

void NewsButtonBase::mouseMoveEvent(QMouseEvent* event) {
    // Dragging off the button lifts the press and dragging back restores it, so the release sees
    // where the pointer ended up.
    setPressed(contains(event->position()));
    event->accept();
}

void NewsButtonBase::mouseReleaseEvent(QMouseEvent* event) {
    // Read first, because setPressed(false) overwrites it.
    const bool wasPressed = pressed_;
    setPressed(false);
    event->accept();
    // Last: what the click does may take the button away.
    if (wasPressed && contains(event->position()))
        emit clicked();
}

void NewsButtonBase::mouseUngrabEvent() {
    // Another item, such as a scrolling view, can take the grab; no release then arrives here, so
    // the press ends without a click.
    setPressed(false);
}

void NewsButtonBase::hoverEnterEvent(QHoverEvent* event) {
    setHovered(hoverEnabled_);
    // What lies under the button may follow the pointer too.
    event->ignore();
}

void NewsButtonBase::hoverLeaveEvent(QHoverEvent* event) {
    setHovered(false);
    event->ignore();
}

void NewsButtonBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QQuickItem::keyPressEvent(event);
        return;
    }
    // Repeats of a held Space are consumed but start no press, so a key already down when the
    // button gets the focus does not press it.
    if (!event->isAutoRepeat())
        setPressed(true);
    event->accept();
}

void NewsButtonBase::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QQuickItem::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // A press dropped in the meantime, by a lost focus for instance, leaves nothing to click.
    if (event->isAutoRepeat() || !pressed_)
        return;
    setPressed(false);
    emit clicked();
}

void NewsButtonBase::focusInEvent(QFocusEvent* event) {
    QQuickItem::focusInEvent(event);
    setVisualFocus(fromKeyboard(event->reason()));
}

void NewsButtonBase::focusOutEvent(QFocusEvent* event) {
    QQuickItem::focusOutEvent(event);
    setVisualFocus(false);
    // The release of a held Space would go to the newly focused item, so the press cannot wait for
    // it.
    setPressed(false);
}

void NewsButtonBase::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The parts are placed relative to the button, so a mere move needs no new layout.
    if (newGeometry.size() == oldGeometry.size())
        return;
    layOut();
}

void NewsButtonBase::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The change is tested first because boolValue is meaningful only for changes that carry a
    // bool. An item hidden or disabled under the pointer may miss its leave or release event.
    if ((change == ItemVisibleHasChanged || change == ItemEnabledHasChanged) && !value.boolValue) {
        setHovered(false);
        setPressed(false);
    }
}

} // namespace halcyra
