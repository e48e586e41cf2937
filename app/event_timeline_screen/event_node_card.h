#pragma once

#include "news_data/event_node.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

// A timeline node as the timeline draws it: a value with the texts of its card and of its row in the
// wide layout's list, made once. QML reads it as the value type eventNodeCard.
class EventNodeCard {
    Q_GADGET
    QML_VALUE_TYPE(eventNodeCard)
    Q_PROPERTY(QString headline READ headline CONSTANT)
    Q_PROPERTY(QString classificationKey READ classificationKey CONSTANT)
    Q_PROPERTY(QString phaseKey READ phaseKey CONSTANT)
    Q_PROPERTY(QString time READ time CONSTANT)
    Q_PROPERTY(QString listTime READ listTime CONSTANT)
    Q_PROPERTY(QVariantList sources READ sources CONSTANT)

  public:
    EventNodeCard() = default;

    // The card of `node`. Its time as the card shows it is written in `cardLocale` (the UI locale),
    // as the list row shows it in `listLocale`; both with the year ("yMMMd" then "Hm").
    static EventNodeCard make(const EventNode& node, const QLocale& cardLocale, const QLocale& listLocale);

    const EventNode& node() const { return node_; }

    QString headline() const { return node_.headline(); }
    // Catalogue keys of the classification and phase labels.
    QString classificationKey() const { return classificationKey_; }
    QString phaseKey() const { return phaseKey_; }
    QString time() const { return time_; }
    QString listTime() const { return listTime_; }
    // The node's sources in order, as storyCard values.
    QVariantList sources() const { return sources_; }

    // What a screen reader says for the node: its date line, its classification, its phase, then its
    // headline, joined by commas (empty parts left out).
    Q_INVOKABLE QString spokenName(const QString& dateLine, const QString& classificationLabel,
                                   const QString& phaseLabel) const;

  private:
    EventNode node_;
    QString classificationKey_;
    QString phaseKey_;
    QString time_;
    QString listTime_;
    QVariantList sources_;
};

} // namespace halcyra
