#pragma once

#include <QMarginsF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halcyra {

// The base of the kit's buttons, an item of its own (no control library behind it, so that the first
// screen loads none while the program starts):
// - a `background` laid out inside the insets and behind a `contentItem` laid out inside the padding,
//   with the implicit sizes of both for the button's own implicit size (NewsButton.qml);
// - `pressed` while the left button or Space is held on it, `clicked` when it is let go over it;
//   Enter and Return are left to the button, which may do something else with them;
// - `hovered` while the pointer is on it (when `hoverEnabled`);
// - Tab reaches it and a press gives it the focus; `visualFocus` while it has the focus from the
//   keyboard (Tab, Backtab or a shortcut), which is when a focus ring is drawn;
// - screen readers get the role and name set on it, and their "press" action clicks it.
class NewsButtonBase : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool hoverEnabled READ hoverEnabled WRITE setHoverEnabled NOTIFY hoverEnabledChanged)
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool visualFocus READ hasVisualFocus NOTIFY visualFocusChanged)
    Q_PROPERTY(qreal padding READ padding WRITE setPadding NOTIFY paddingChanged)
    Q_PROPERTY(
        qreal leftPadding READ leftPadding WRITE setLeftPadding RESET resetLeftPadding NOTIFY paddingChanged)
    Q_PROPERTY(qreal rightPadding READ rightPadding WRITE setRightPadding RESET resetRightPadding NOTIFY
                   paddingChanged)
    Q_PROPERTY(
        qreal topPadding READ topPadding WRITE setTopPadding RESET resetTopPadding NOTIFY paddingChanged)
    Q_PROPERTY(qreal bottomPadding READ bottomPadding WRITE setBottomPadding RESET resetBottomPadding NOTIFY
                   paddingChanged)
    Q_PROPERTY(qreal leftInset READ leftInset WRITE setLeftInset NOTIFY insetChanged)
    Q_PROPERTY(qreal rightInset READ rightInset WRITE setRightInset NOTIFY insetChanged)
    Q_PROPERTY(qreal topInset READ topInset WRITE setTopInset NOTIFY insetChanged)
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY insetChanged)
    Q_PROPERTY(QQuickItem* background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(QQuickItem* contentItem READ contentItem WRITE setContentItem NOTIFY contentItemChanged)
    Q_PROPERTY(qreal implicitContentWidth READ implicitContentWidth NOTIFY implicitContentSizeChanged)
    Q_PROPERTY(qreal implicitContentHeight READ implicitContentHeight NOTIFY implicitContentSizeChanged)
    Q_PROPERTY(
        qreal implicitBackgroundWidth READ implicitBackgroundWidth NOTIFY implicitBackgroundSizeChanged)
    Q_PROPERTY(
        qreal implicitBackgroundHeight READ implicitBackgroundHeight NOTIFY implicitBackgroundSizeChanged)

  public:
    explicit NewsButtonBase(QQuickItem* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    bool hoverEnabled() const { return hoverEnabled_; }
    void setHoverEnabled(bool enabled);
    bool isHovered() const { return hovered_; }
    bool isPressed() const { return pressed_; }
    bool hasVisualFocus() const { return visualFocus_; }

    qreal padding() const { return padding_; }
    void setPadding(qreal padding);
    qreal leftPadding() const { return left_.value_or(padding_); }
    void setLeftPadding(qreal padding) { setSide(left_, padding); }
    void resetLeftPadding() { setSide(left_, std::nullopt); }
    qreal rightPadding() const { return right_.value_or(padding_); }
    void setRightPadding(qreal padding) { setSide(right_, padding); }
    void resetRightPadding() { setSide(right_, std::nullopt); }
    qreal topPadding() const { return top_.value_or(padding_); }
    void setTopPadding(qreal padding) { setSide(top_, padding); }
    void resetTopPadding() { setSide(top_, std::nullopt); }
    qreal bottomPadding() const { return bottom_.value_or(padding_); }
    void setBottomPadding(qreal padding) { setSide(bottom_, padding); }
    void resetBottomPadding() { setSide(bottom_, std::nullopt); }

    qreal leftInset() const { return insets_.left(); }
    void setLeftInset(qreal inset);
    qreal rightInset() const { return insets_.right(); }
    void setRightInset(qreal inset);
    qreal topInset() const { return insets_.top(); }
    void setTopInset(qreal inset);
    qreal bottomInset() const { return insets_.bottom(); }
    void setBottomInset(qreal inset);

    QQuickItem* background() const { return background_; }
    void setBackground(QQuickItem* background);
    QQuickItem* contentItem() const { return contentItem_; }
    void setContentItem(QQuickItem* contentItem);
    qreal implicitContentWidth() const { return contentItem_ ? contentItem_->implicitWidth() : 0; }
    qreal implicitContentHeight() const { return contentItem_ ? contentItem_->implicitHeight() : 0; }
    qreal implicitBackgroundWidth() const { return background_ ? background_->implicitWidth() : 0; }
    qreal implicitBackgroundHeight() const { return background_ ? background_->implicitHeight() : 0; }

    // Emits clicked(), as a click on the button would.
    Q_INVOKABLE void click();
    // What a screen reader's "press" action does.
    Q_INVOKABLE void accessiblePressAction() { click(); }

  signals:
    void textChanged();
    void hoverEnabledChanged();
    void hoveredChanged();
    void pressedChanged();
    void visualFocusChanged();
    void paddingChanged();
    void insetChanged();
    void backgroundChanged();
    void contentItemChanged();
    void implicitContentSizeChanged();
    void implicitBackgroundSizeChanged();
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

  private:
    void setSide(std::optional<qreal>& side, std::optional<qreal> padding);
    void setInsets(const QMarginsF& insets);
    void setHovered(bool hovered);
    void setPressed(bool pressed);
    void setVisualFocus(bool visualFocus);
    // The part's old item leaves the button; the new one is laid out in it, following its implicit size.
    void adopt(QQuickItem*& part, QQuickItem* item, void (NewsButtonBase::*implicitSizeChanged)());
    void layOut();
    // The room inside the padding, which the content fills.
    qreal availableWidth() const;
    qreal availableHeight() const;

    QString text_;
    bool hoverEnabled_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    bool visualFocus_ = false;
    qreal padding_ = 0;
    std::optional<qreal> left_, right_, top_, bottom_;
    QMarginsF insets_;
    QQuickItem* background_ = nullptr;
    QQuickItem* contentItem_ = nullptr;
};

} // namespace halcyra
