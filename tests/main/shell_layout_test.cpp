#include "main/shell_layout.h"

#include <gtest/gtest.h>

using namespace halcyra;

namespace {

using Body = ShellLayout::Body;

// The width edges of the layout: where the bottom bar gives way to the rail (600), the rail to the
// sidebar (900), pushed readers to inline ones (960), and the rail split to the sidebar split (1280).
TEST(ShellLayout, WidthEdges) {
    struct Row {
        double width;
        bool selected;
        bool focus;
        Body body;
        bool compact;
        double listWidth;
        double contentMaxWidth;
        const char* readerIdentity;
    };
    const std::vector<Row> rows = {
        {599, false, false, Body::compact, true, 0, 0, ""},
        {599, true, false, Body::single, true, 0, 0, "single/a1"},
        {599, true, true, Body::single, true, 0, 0, "single/a1"}, // focus has no effect below 960
        {600, false, false, Body::rail, false, 0, 0, ""},
        {899, false, false, Body::rail, false, 0, 0, ""},
        {900, false, false, Body::sidebar, false, 0, 1120, ""},
        {959, false, false, Body::sidebar, false, 0, 1120, ""},
        {959, true, false, Body::single, false, 0, 0, "single/a1"},
        {960, true, false, Body::railSplit, false, 320, 0, "a1"},
        {960, true, true, Body::focus, false, 0, 0, "focus/a1"},
        {1279, true, false, Body::railSplit, false, 320, 0, "a1"},
        {1280, true, false, Body::sidebar, false, 340, 340, "a1"},
        {1280, true, true, Body::focus, false, 0, 0, "focus/a1"},
        {1280, false, true, Body::sidebar, false, 0, 1120, ""}, // focus without a story: nothing to focus
        {1600, false, false, Body::sidebar, false, 0, 1120, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.width << (row.selected ? " selected" : "") << (row.focus ? " focus" : ""));
        const ShellLayout layout = ShellLayout::decide(row.width, row.selected, row.focus);
        EXPECT_EQ(layout.body(), row.body);
        EXPECT_EQ(layout.compact(), row.compact);
        EXPECT_EQ(layout.listWidth(), row.listWidth);
        EXPECT_EQ(layout.contentMaxWidth(), row.contentMaxWidth);
        EXPECT_EQ(layout.readerIdentity(QStringLiteral("a1")), QString::fromUtf8(row.readerIdentity));
        EXPECT_EQ(layout.inlineReading(), row.width >= 960);
        // The app bar everywhere but in focus; the bottom bar only in compact windows without a story.
        EXPECT_EQ(layout.appBar(), row.body != Body::focus);
        EXPECT_EQ(layout.bottomBar(), row.body == Body::compact);
        EXPECT_EQ(layout.rail(), row.body == Body::rail || row.body == Body::railSplit);
        EXPECT_EQ(layout.readerBeside(),
                  row.body == Body::railSplit || (row.body == Body::sidebar && row.selected));
    }
}

} // namespace
