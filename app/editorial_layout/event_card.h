#pragma once

// What the event teaser shows of a news event, as a value QML can read.

#include "news_data/news_event.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

class EventCard {
    Q_GADGET
    QML_VALUE_TYPE(eventCard)
    Q_PROPERTY(QString eventId MEMBER eventId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool ongoing MEMBER ongoing)
    Q_PROPERTY(int reportCount MEMBER reportCount)
    Q_PROPERTY(int nodeCount MEMBER nodeCount)

  public:
    static EventCard make(const NewsEvent& event);

    QString eventId;
    QString title;
    bool ongoing = false;
    int reportCount = 0;
    int nodeCount = 0;

    bool operator==(const EventCard&) const = default;
};

} // namespace halcyra
