#pragma once

#include "news_data/news_article.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

// A story as the cards draw it: a value holding the story with the texts the cards show, made once
// in the UI locale. QML reads it as the value type storyCard; a controller that gets one back from
// QML (a tapped card) takes the story out with article().
class StoryCard {
    Q_GADGET
    QML_VALUE_TYPE(storyCard)
    Q_PROPERTY(QString articleId READ articleId CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString summary READ summary CONSTANT)
    Q_PROPERTY(bool showsSummary READ showsSummary CONSTANT)
    Q_PROPERTY(QString publisherName READ publisherName CONSTANT)
    Q_PROPERTY(QString publishedText READ publishedText CONSTANT)
    Q_PROPERTY(QString imageUrl READ imageUrl CONSTANT)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(bool read READ read CONSTANT)
    Q_PROPERTY(bool saved READ saved CONSTANT)

  public:
    StoryCard() = default;

    // The card of `article`: its publisher name and its publication time as `published` writes it
    // in `locale`; `read` and `saved` are the story's marks on this device.
    static StoryCard make(const NewsArticle& article, const QLocale& locale, bool read = false,
                          bool saved = false);

    const NewsArticle& article() const { return article_; }

    QString articleId() const { return article_.article_id(); }
    QString title() const { return article_.title(); }
    QString summary() const { return article_.summary(); }
    // The headline card shows the summary line (and the space above it) only when there is one.
    bool showsSummary() const;
    QString publisherName() const { return publisherName_; }
    QString publishedText() const { return publishedText_; }
    // The image address as the story gives it (empty when it has none); whether it may be drawn is
    // the cards' own rule.
    QString imageUrl() const { return article_.image_url().value_or(QString()); }
    QString category() const { return article_.category(); }
    bool read() const { return read_; }
    bool saved() const { return saved_; }

    // What a screen reader says after the title: publisher, time, then `readText` when the story
    // was read and `savedText` when it is saved, joined by commas.
    Q_INVOKABLE QString description(const QString& readText, const QString& savedText) const;

    bool operator==(const StoryCard&) const = default;

  private:
    NewsArticle article_;
    QString publisherName_;
    QString publishedText_;
    bool read_ = false;
    bool saved_ = false;
};

} // namespace halcyra
