#pragma once

#include "followed_events_screen/followed_event_model.h"

#include <QCoro/QCoroTask>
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
//
// The list is read on the turn of the event loop after the screen is made, and again by reload()
// (the page reloads when it is on top again, for example after a timeline above it unfollowed an
// event). A row is opened by loading the events again in the language it was followed under: only a
// freshly loaded event is shown, and an event that is no longer there is reported with a short
// message. One row opens at a time.
class FollowedEventsScreen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FollowedEventsScreenController)
    QML_UNCREATABLE("Created by the shell")

    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)
    Q_PROPERTY(halcyra::FollowedEventModel* events READ events CONSTANT)
    // Texts of the copy table in the screen's language.
    Q_PROPERTY(QString pageTitle READ pageTitle CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)

  public:
    struct Inputs {
        LocalNewsStore& store;
        NewsRepository& repository;
        // Transient messages, and closing the page.
        NewsNavigator& navigator;
        std::function<void(const NewsEvent&)> openEvent;
        // The UI language, for the copy-table texts.
        QString language;
    };

    explicit FollowedEventsScreen(Inputs inputs, QObject* parent = nullptr);
    ~FollowedEventsScreen() override;

    // What the screen was opened with.
    const Inputs& inputs() const { return inputs_; }

    bool loading() const { return loading_; }
    bool opening() const { return opening_; }
    FollowedEventModel* events() { return &events_; }
    QString pageTitle() const;
    QString emptyText() const;

    // Reads the followed events again. A list that cannot be read shows as empty.
    Q_INVOKABLE void reload();
    // Opens the followed event in row `index`.
    Q_INVOKABLE void open(int index);
    QCoro::Task<> openEvent(int index);
    Q_INVOKABLE void back();

  signals:
    void loadingChanged();
    void openingChanged();

  private:
    void setOpening(bool opening);

    Inputs inputs_;
    bool loading_ = true;
    bool opening_ = false;
    FollowedEventModel events_;
};

} // namespace halcyra
