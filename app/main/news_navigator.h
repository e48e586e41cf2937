#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

namespace halcyra {

// The navigation stack of the main window, above its first screen (the loading screen or the shell).
//
// The stack is held here, in C++: each pushed screen is a page (a QML component of the Halcyra module,
// named without ".qml", such as "ReaderScreen") showing one controller object. The frame's StackView
// only mirrors it, so controllers can push and wait for pages without any QML around them (tests).
//
// A pushed controller belongs to the navigator: it is deleted (later, once the page that shows it is
// gone) when its page leaves the stack. A controller's destructor is therefore the place for the work
// a screen does when it goes away.
//
// Also the one place for the short transient messages shown at the bottom of the window.
class NewsNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root owns the navigator")
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

  public:
    explicit NewsNavigator(QObject* parent = nullptr);
    ~NewsNavigator() override;

    // Pushes `page` showing `controller` (ownership passes to the navigator). Once the page has left
    // the stack (closed by its screen, by the user going back, or by popToFirst), `closed` runs on a
    // later turn of the event loop, never inside the call that removed the page (which may be a
    // handler of that very page). When the navigator goes first, `closed` never runs and is destroyed
    // with it, with whatever it holds.
    void push(QString page, QObject* controller, std::function<void()> closed = {});

    // Called by the view once it shows the page of `controller`: the controller becomes a child of
    // `page` and goes away with it, after the page's own bindings (so a page never sees its controller
    // vanish while it is still on screen, for example during its exit transition). Without a view,
    // the navigator deletes the controller when its page leaves the stack.
    Q_INVOKABLE void adopt(QObject* controller, QObject* page);

    // Removes the page of `controller` and every page above it. Nothing happens when the controller is
    // not on the stack (for example closed twice).
    Q_INVOKABLE void close(QObject* controller);
    // Removes the top page (the back action of a pushed page). Nothing happens on the first screen.
    Q_INVOKABLE void back();
    // Removes every pushed page: the first screen is on top again.
    Q_INVOKABLE void popToFirst();

    // Pages above the first screen.
    int depth() const { return static_cast<int>(entries_.size()); }
    // The controller of the page at `index` (0: the lowest pushed page), or none.
    QObject* controllerAt(int index) const;
    QString pageAt(int index) const;
    bool contains(const QObject* controller) const;

    // A short message at the bottom of the window. Shown by the frame; the latest one replaces any
    // earlier one.
    Q_INVOKABLE void showMessage(const QString& text);
    QString lastMessage() const { return lastMessage_; }

  signals:
    void depthChanged();
    // The view pushes `page` for `controller` on top of its stack.
    void pushed(const QString& page, QObject* controller);
    // The view keeps its first `depth` pushed pages and removes the others.
    void truncated(int depth);
    void messageShown(const QString& text);

  private:
    struct Entry;
    void truncate(std::size_t depth);

    std::vector<std::unique_ptr<Entry>> entries_;
    QString lastMessage_;
};

} // namespace halcyra
