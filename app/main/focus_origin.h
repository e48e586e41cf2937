#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace halcyra {

// Where the keyboard focus was when a screen opened over it (a story's card, most often), so that the
// focus goes back there when that screen closes: to the very item while it is still shown, else to
// the shown card of the same story, since a list may make its cards anew while the screen is open (a
// story read is drawn with its read mark). The card may also be made only as the window lays itself
// out again: the focus is checked once more after the next frame.
class FocusOrigin : public QObject {
    Q_OBJECT
    QML_ELEMENT

  public:
    using QObject::QObject;

    // Remembers `focused` (none: nothing to go back to) and the story it draws, if it is a card.
    Q_INVOKABLE void remember(QQuickItem* focused);
    // Gives the focus back. The deferred check does not need this object any more.
    Q_INVOKABLE void restore();

    QQuickItem* item() const { return item_; }
    // The story of the remembered card; empty for any other item.
    QString storyId() const { return storyId_; }

    // The story shown by `item` when it is a card (it has a storyCard "story"); empty otherwise.
    static QString storyOf(const QQuickItem* item);
    // The first shown card under `root` that takes the focus and draws the story `articleId`.
    static QQuickItem* cardOf(QQuickItem* root, const QString& articleId);

  private:
    QPointer<QQuickItem> item_;
    QPointer<QQuickWindow> window_;
    QString storyId_;
};

} // namespace halcyra
