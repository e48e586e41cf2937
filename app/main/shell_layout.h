#pragma once

#include "news_ui/news_layout.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

// How the main shell arranges the window for a width, a selected story and the focus flag: which
// row of the layout applies, what surrounds the tab content, and which reader (if any) is embedded.
// Decided here and only drawn by NewsShell.qml.
class ShellLayout {
    Q_GADGET
    QML_VALUE_TYPE(shellLayout)
    Q_PROPERTY(bool appBar READ appBar CONSTANT)
    Q_PROPERTY(bool compact READ compact CONSTANT)
    Q_PROPERTY(bool rail READ rail CONSTANT)
    Q_PROPERTY(bool sidebar READ sidebar CONSTANT)
    Q_PROPERTY(bool bottomBar READ bottomBar CONSTANT)
    Q_PROPERTY(bool readerAlone READ readerAlone CONSTANT)
    Q_PROPERTY(bool readerBeside READ readerBeside CONSTANT)
    Q_PROPERTY(bool focus READ focus CONSTANT)
    Q_PROPERTY(double listWidth READ listWidth CONSTANT)
    Q_PROPERTY(double contentMaxWidth READ contentMaxWidth CONSTANT)
    Q_PROPERTY(bool inlineReading READ inlineReading CONSTANT)

  public:
    // The rows, first match wins.
    enum class Body {
        focus,     // the reader alone, centred, at most 1180 wide; no app bar
        single,    // the reader alone (a story is selected and the window is below 960)
        railSplit, // rail, the tab content in a 320 column, the reader beside it (960 to 1279)
        rail,      // rail, the tab content filling the rest (medium class)
        sidebar,   // the 216 sidebar, the content column, and the reader when a story is selected
        compact,   // the tab content over the bottom navigation bar
    };
    // Which reader is embedded; each has its own identity and callbacks.
    enum class Reader { none, focus, single, split };

    static constexpr double inlineReadingWidth = 960;
    static constexpr double sidebarSplitWidth = 1280;
    static constexpr double railWidth = 72;
    static constexpr double sidebarWidth = 216;
    static constexpr double railSplitListWidth = 320;
    static constexpr double sidebarSplitListWidth = 340;
    static constexpr double contentMaxWidthAlone = 1120;
    static constexpr double focusReaderMaxWidth = 1180;

    ShellLayout() = default;
    static ShellLayout decide(double width, bool storySelected, bool focusMode);

    Body body() const { return body_; }
    Reader reader() const { return reader_; }
    NewsLayoutSize size() const { return size_; }
    // Stories open inside the shell (960 and wider) instead of as a pushed page.
    bool inlineReading() const { return inlineReading_; }
    // A story is selected and shown beside the list.
    bool split() const { return split_; }

    bool appBar() const { return body_ != Body::focus; }
    // The app bar's compact sizes and the filter menu's extra entries.
    bool compact() const { return size_ == NewsLayoutSize::compact; }
    bool rail() const { return body_ == Body::railSplit || body_ == Body::rail; }
    bool sidebar() const { return body_ == Body::sidebar; }
    bool bottomBar() const { return body_ == Body::compact; }
    bool readerAlone() const { return reader_ == Reader::focus || reader_ == Reader::single; }
    bool readerBeside() const { return reader_ == Reader::split; }
    bool focus() const { return body_ == Body::focus; }
    // Width of the column that holds the tab content beside the reader; 0 when it fills the rest.
    double listWidth() const;
    // The widest the tab content is drawn inside its column; 0 for no limit.
    double contentMaxWidth() const;

    // The identity of the embedded reader of `articleId`: a new reader is made when it changes.
    // Empty when no reader is embedded.
    QString readerIdentity(const QString& articleId) const;

    bool operator==(const ShellLayout&) const = default;

  private:
    Body body_ = Body::compact;
    Reader reader_ = Reader::none;
    NewsLayoutSize size_ = NewsLayoutSize::compact;
    bool inlineReading_ = false;
    bool split_ = false;
};

} // namespace halcyra
