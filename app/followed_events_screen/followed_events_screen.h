#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace halcyra {

class LocalNewsStore;
class NewsEvent;
class NewsNavigator;
class NewsRepository;

// The events followed in the current pool, newest first; a row reopens its event's timeline.
// A pushed page (FollowedEventsScreen.qml).
class FollowedEventsScreen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FollowedEventsScreenController)
    QML_UNCREATABLE("Created by the shell")

  public:
    struct Inputs {
        LocalNewsStore& store;
        NewsRepository& repository;
        // Transient messages.
        NewsNavigator& navigator;
        std::function<void(const NewsEvent&)> openEvent;
        // The UI language, for the copy-table texts.
        QString language;
    };

    explicit FollowedEventsScreen(Inputs inputs, QObject* parent = nullptr);
    ~FollowedEventsScreen() override;

    // What the screen was opened with.
    const Inputs& inputs() const { return inputs_; }

  private:
    Inputs inputs_;
};

} // namespace halcyra
