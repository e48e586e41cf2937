/*
 * Keeps a stack of pages, each a name with a controller, and reports changes by signals for the
 * view to follow. A push makes the navigator the controller's parent until the view adopts it for
 * a page; close, back and popToFirst shorten the stack through truncate, which leaves the closed
 * callbacks to a later turn of the event loop.
 */
#include "main/news_navigator.h"

namespace halcyra {

struct NewsNavigator::Entry {
    QString page;
    QPointer<QObject> controller;
    std::function<void()> closed;
    bool adopted = false;
};

NewsNavigator::NewsNavigator(QObject* parent) : QObject(parent) {}

// Controllers not adopted by a view are children of the navigator and go with it.
NewsNavigator::~NewsNavigator() = default;

// `controller` must not be null. Its entry is on the stack before the signal goes out, so a slot
// of pushed can already call adopt for it.
void NewsNavigator::push(QString page, QObject* controller, std::function<void()> closed) {
    controller->setParent(this);
    entries_.push_back(std::make_unique<Entry>(Entry{page, controller, std::move(closed)}));
    emit pushed(page, controller);
    emit depthChanged();
}

void NewsNavigator::adopt(QObject* controller, QObject* page) {
    for (const auto& entry : entries_) {
        if (entry->controller == controller && page) {
            entry->adopted = true;
            controller->setParent(page);
            return;
        }
    }
}

// Pages above the closed one go too: with A, B and C on the stack, closing B finds index 1 and
// leaves A.
void NewsNavigator::close(QObject* controller) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->controller == controller) {
            truncate(i);
            return;
        }
    }
}

void NewsNavigator::back() {
    if (!entries_.empty())
        truncate(entries_.size() - 1);
}

void NewsNavigator::popToFirst() {
    if (entries_.empty())
        emit truncated(0); // the view may hold pages of its own; it follows the stack anyway
    truncate(0);
}

QObject* NewsNavigator::controllerAt(int index) const {
    if (index < 0 || index >= depth())
        return nullptr;
    return entries_[static_cast<std::size_t>(index)]->controller;
}

QString NewsNavigator::pageAt(int index) const {
    if (index < 0 || index >= depth())
        return {};
    return entries_[static_cast<std::size_t>(index)]->page;
}

bool NewsNavigator::contains(const QObject* controller) const {
    for (const auto& entry : entries_) {
        if (entry->controller == controller)
            return true;
    }
    return false;
}

void NewsNavigator::showMessage(const QString& text) {
    lastMessage_ = text;
    emit messageShown(text);
}

void NewsNavigator::truncate(std::size_t depth) {
    if (depth >= entries_.size())
        return;
    std::vector<std::unique_ptr<Entry>> removed;
    for (std::size_t i = depth; i < entries_.size(); ++i)
        removed.push_back(std::move(entries_[i]));
    // The stack is shortened before the signals, so a slot sees the new depth.
    entries_.resize(depth);
    emit truncated(static_cast<int>(depth));
    emit depthChanged();
    // Topmost first, as the pages leave the screen.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        // An adopted controller is left to its page, which is its parent.
        if (!(*it)->adopted && (*it)->controller)
            (*it)->controller->deleteLater();
        // Queued, so the callback runs after the caller has finished; the controller may be
        // deleted by then.
        if ((*it)->closed)
            QMetaObject::invokeMethod(this, std::move((*it)->closed), Qt::QueuedConnection);
    }
}

} // namespace halcyra
