/*
 * Derives the shell's arrangement from the window width, the story selection and focus mode; the
 * other methods answer from that stored decision.
 */
#include "main/shell_layout.h"

namespace halcyra {

// The order of the tests matters: a story selected below inlineReadingWidth gives the single
// reader before the size class is looked at, and focus mode counts only when the split is
// possible.
ShellLayout ShellLayout::decide(double width, bool storySelected, bool focusMode) {
    ShellLayout layout;
    layout.size_ = NewsLayout::size(width);
    layout.inlineReading_ = width >= inlineReadingWidth;
    layout.split_ = layout.inlineReading_ && storySelected;
    const bool single = storySelected && width < inlineReadingWidth;
    if (focusMode && layout.split_) {
        layout.body_ = Body::focus;
        layout.reader_ = Reader::focus;
    } else if (single) {
        layout.body_ = Body::single;
        layout.reader_ = Reader::single;
    } else if (layout.split_ && width < sidebarSplitWidth) {
        layout.body_ = Body::railSplit;
        layout.reader_ = Reader::split;
    } else if (layout.size_ == NewsLayoutSize::medium) {
        layout.body_ = Body::rail;
    } else if (layout.size_ == NewsLayoutSize::expanded || layout.size_ == NewsLayoutSize::large) {
        layout.body_ = Body::sidebar;
        layout.reader_ = layout.split_ ? Reader::split : Reader::none;
    } else {
        layout.body_ = Body::compact;
    }
    return layout;
}

// 0 means that this layout sets no list width.
double ShellLayout::listWidth() const {
    if (body_ == Body::railSplit)
        return railSplitListWidth;
    if (body_ == Body::sidebar && split_)
        return sidebarSplitListWidth;
    return 0;
}

double ShellLayout::contentMaxWidth() const {
    if (body_ != Body::sidebar)
        return 0;
    return split_ ? sidebarSplitListWidth : contentMaxWidthAlone;
}

// For article "a7" this gives "focus/a7", "single/a7" or plain "a7". Both split bodies share the
// plain form, so crossing sidebarSplitWidth keeps the identity.
QString ShellLayout::readerIdentity(const QString& articleId) const {
    switch (reader_) {
    case Reader::none:
        return {};
    case Reader::focus:
        return QStringLiteral("focus/") + articleId;
    case Reader::single:
        return QStringLiteral("single/") + articleId;
    case Reader::split:
        return articleId;
    }
    return {};
}

} // namespace halcyra
