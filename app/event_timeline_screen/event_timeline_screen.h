#pragma once

#include "news_data/news_article.h"
#include "news_data/news_event.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace halcyra {

class LocalNewsStore;
class MacCorvaneWebCore;
class NewsNavigator;

// One news event as a story told over time: its header, the condensed or full list of its timeline
// nodes with their sources, and following the event. Always a pushed page (EventTimelineScreen.qml).
class EventTimelineScreen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(EventTimelineScreenController)
    QML_UNCREATABLE("Created by the screen that opens an event")

  public:
    struct Inputs {
        NewsEvent event;
        LocalNewsStore& store;
        MacCorvaneWebCore& webCore;
        // Transient messages.
        NewsNavigator& navigator;
        // The language the event is followed under, and of the copy-table texts.
        QString language;
        std::function<void(const NewsArticle&)> openArticle;
    };

    explicit EventTimelineScreen(Inputs inputs, QObject* parent = nullptr);
    ~EventTimelineScreen() override;

    // What the screen was opened with.
    const Inputs& inputs() const { return inputs_; }

    const NewsEvent& event() const { return inputs_.event; }
    const QString& language() const { return inputs_.language; }
    // Opens one of the event's stories with the action the creator gave.
    void openArticle(const NewsArticle& article) const {
        if (inputs_.openArticle)
            inputs_.openArticle(article);
    }

  private:
    Inputs inputs_;
};

} // namespace halcyra
