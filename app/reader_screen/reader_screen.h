#pragma once

#include "news_data/news_article.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace halcyra {

class LocalNewsStore;
class LocalRankingEngine;
class MacCorvaneWebCore;
class MacOfflineTranslator;
class NewsNavigator;
class NewsRepository;

// One story in reader mode: its header, lead image and extracted text in the story's editorial
// template, with saving, read-later, feedback, translation and the links to its event and its
// publisher's page. Shown embedded in the shell or pushed as its own page (ReaderScreen.qml draws it).
class ReaderScreen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReaderScreenController)
    QML_UNCREATABLE("Created by the screen that shows a story")

  public:
    struct Inputs {
        NewsArticle article;
        LocalNewsStore& store;
        NewsRepository& repository;
        MacOfflineTranslator& translator;
        LocalRankingEngine& ranking;
        MacCorvaneWebCore& webCore;
        // Pushes the event timeline, closes a pushed reader, shows transient messages.
        NewsNavigator& navigator;
        // The UI language: the first translation target.
        QString language;
        bool embedded = false;
        bool focusMode = false;
        // Each is optional: an empty function hides what it serves (focus button, back button).
        std::function<void()> onToggleFocus{};
        std::function<void()> onBack{};
        std::function<void()> onFeedback{};
        std::function<void()> onTranslationUsed{};
    };

    explicit ReaderScreen(Inputs inputs, QObject* parent = nullptr);
    ~ReaderScreen() override;

    // What the screen was opened with.
    const Inputs& inputs() const { return inputs_; }

    const NewsArticle& article() const { return inputs_.article; }
    bool embedded() const { return inputs_.embedded; }
    bool focusMode() const { return inputs_.focusMode; }

  private:
    Inputs inputs_;
};

} // namespace halcyra
