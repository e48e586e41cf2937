#pragma once

#include "news_data/news_article.h"
#include "event_timeline_screen/event_node_model.h"
#include "event_timeline_screen/timeline_layout.h"
#include "news_data/news_event.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QLocale>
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
//
// The screen reads whether the event is followed when it is made. Following changes only once the
// store has written the change; a write that fails leaves the button as it was. The condensed choice
// and the selected node live as long as the screen; the event is never reloaded.
class EventTimelineScreen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(EventTimelineScreenController)
    QML_UNCREATABLE("Created by the screen that opens an event")

    // The header.
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString titleSource READ titleSource CONSTANT)
    Q_PROPERTY(QString overview READ overview CONSTANT)
    Q_PROPERTY(QString overviewSource READ overviewSource CONSTANT)
    Q_PROPERTY(bool ongoing READ ongoing CONSTANT)
    Q_PROPERTY(int reportCount READ reportCount CONSTANT)
    Q_PROPERTY(int nodeCount READ nodeCount CONSTANT)

    // The nodes shown, and the one the wide layout's detail pane shows.
    Q_PROPERTY(bool condensed READ condensed WRITE setCondensed NOTIFY condensedChanged)
    Q_PROPERTY(halcyra::EventNodeModel* nodes READ nodes CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE select NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelectedNode READ hasSelectedNode NOTIFY selectionChanged)
    Q_PROPERTY(halcyra::EventNodeCard selectedNode READ selectedNode NOTIFY selectionChanged)

    // Following, with the button's name in the screen's language.
    Q_PROPERTY(bool following READ following NOTIFY followingChanged)
    Q_PROPERTY(QString followLabel READ followLabel NOTIFY followingChanged)
    Q_PROPERTY(QString followIcon READ followIcon NOTIFY followingChanged)

    // The layout for the width the page is given.
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(double listWidth READ listWidth NOTIFY layoutChanged)
    Q_PROPERTY(double detailWidth READ detailWidth NOTIFY layoutChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY layoutChanged)
    Q_PROPERTY(int titleSize READ titleSize NOTIFY layoutChanged)

  public:
    struct Inputs {
        NewsEvent event;
        LocalNewsStore& store;
        MacCorvaneWebCore& webCore;
        // Transient messages, and closing the page.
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

    QString title() const { return inputs_.event.title(); }
    QString titleSource() const { return inputs_.event.title_source(); }
    QString overview() const { return inputs_.event.overview(); }
    QString overviewSource() const { return inputs_.event.overview_source(); }
    bool ongoing() const { return inputs_.event.ongoing(); }
    int reportCount() const { return int(inputs_.event.report_count()); }
    int nodeCount() const { return int(inputs_.event.node_count()); }
    // The line under the title: its source and `countsText` (timelineCountsLine).
    Q_INVOKABLE QString countsLine(const QString& countsText) const;

    bool condensed() const { return condensed_; }
    // Switches between the key moments and the full timeline; the selection goes back to the first
    // node shown.
    void setCondensed(bool condensed);
    EventNodeModel* nodes() { return &nodes_; }
    // Positions in the event's node list of the nodes shown.
    const QList<int>& visiblePositions() const { return visible_; }
    int selectedIndex() const { return selectedIndex_; }
    // Selects the node at `index` of the nodes shown; an index outside them is ignored.
    void select(int index);
    bool hasSelectedNode() const { return selectedIndex_ < nodes_.count(); }
    EventNodeCard selectedNode() const;

    bool following() const { return following_; }
    QString followLabel() const;
    // The follow button's icon: the filled bookmark while following (bookmarkIcon).
    QString followIcon() const;

    double availableWidth() const { return availableWidth_; }
    void setAvailableWidth(double width);
    const TimelineLayout& layout() const { return layout_; }
    bool wide() const { return layout_.wide; }
    double listWidth() const { return layout_.listWidth; }
    double detailWidth() const { return layout_.detailWidth; }
    double columnWidth() const { return layout_.columnWidth; }
    int titleSize() const { return layout_.titleSize; }

    // Follows the event when it is not followed, and the other way round.
    Q_INVOKABLE void toggleFollow();
    // Source `source` of the node shown at `index`: opened in the reader, or its original page in
    // the in-app browser.
    Q_INVOKABLE void openSource(int index, int source);
    Q_INVOKABLE void openOriginal(int index, int source);
    QCoro::Task<> openOriginalPage(int index, int source);
    Q_INVOKABLE void back();

  signals:
    void condensedChanged();
    void selectionChanged();
    void followingChanged();
    void layoutChanged();

  private:
    const NewsArticle* sourceAt(int index, int source) const;
    void showNodes();

    Inputs inputs_;
    bool condensed_ = false;
    QList<int> visible_;
    EventNodeModel nodes_;
    int selectedIndex_ = 0;
    bool following_ = false;
    double availableWidth_ = 0;
    TimelineLayout layout_ = TimelineLayout::of(0);
};

} // namespace halcyra
