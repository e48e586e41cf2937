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

    // What a screen reader says of the teaser after the title: `timelineText`, then `ongoingText`
    // while the event is ongoing, then `countsText`, joined by commas.
    Q_INVOKABLE QString description(const QString& timelineText, const QString& ongoingText,
                                    const QString& countsText) const;
    // The width left to the "Event timeline" heading in a row `rowWidth` wide: the row less the
    // 16 icon and its 8 gap, and less the "Event ongoing" label (`ongoingWidth`) and its 8 gap
    // while the event is ongoing (the label shows exactly then). Never negative.
    Q_INVOKABLE double headingWidth(double rowWidth, double ongoingWidth) const;

    QString eventId;
    QString title;
    bool ongoing = false;
    int reportCount = 0;
    int nodeCount = 0;

    bool operator==(const EventCard&) const = default;
};

} // namespace halcyra
