/*
 * Feeds key presses to ReaderKeys::press as plain values, without a window, and compares the
 * action and the scroll offset that come back. One table covers ordinary moves, stops at both
 * ends, the back keys and the keys that are left alone; a second test covers very low viewports
 * and stories with nothing to scroll.
 */
#include "reader_screen/reader_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace halcyra {
namespace {

using Action = ReaderKeys::Action;

// A story at 1000 of 5000 in a viewport 700 high: a page is 640, a line 48; every move stops at
// the ends, where the key is still taken.
TEST(ReaderKeys, ScrollAndBackKeys) {
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        double offset;
        ReaderKeys::Outcome expected;
    };
    // Expected offsets are absolute positions, not distances: one line down from 1000 is 1048.
    const auto to = [](double offset) { return ReaderKeys::Outcome{Action::scroll, offset}; };
    const ReaderKeys::Outcome back{Action::back, 0};
    // A default Outcome stands for a key that is not taken. Its offset is compared as well, so
    // such a key must not report a position.
    const ReaderKeys::Outcome none{};
    // A page is the viewport less 60: 700 - 60 = 640, so Page Down goes from 1000 to 1640 and Page
    // Up to 360. From 4800 the sum would be 5440, which is cut to 5000; from 300 going up it would
    // be -340, which is cut to 0.
    const std::vector<Row> rows = {
        {"down", Qt::Key_Down, Qt::NoModifier, 1000, to(1048)},
        {"up", Qt::Key_Up, Qt::NoModifier, 1000, to(952)},
        {"up at the top", Qt::Key_Up, Qt::NoModifier, 20, to(0)},
        {"page down", Qt::Key_PageDown, Qt::NoModifier, 1000, to(1640)},
        {"page down on the keypad", Qt::Key_PageDown, Qt::KeypadModifier, 1000, to(1640)},
        {"space", Qt::Key_Space, Qt::NoModifier, 1000, to(1640)},
        {"page down near the end", Qt::Key_PageDown, Qt::NoModifier, 4800, to(5000)},
        {"page down at the end", Qt::Key_PageDown, Qt::NoModifier, 5000, to(5000)},
        {"page up", Qt::Key_PageUp, Qt::NoModifier, 1000, to(360)},
        {"shift+space", Qt::Key_Space, Qt::ShiftModifier, 1000, to(360)},
        {"shift+space near the top", Qt::Key_Space, Qt::ShiftModifier, 300, to(0)},
        {"home", Qt::Key_Home, Qt::NoModifier, 1000, to(0)},
        {"end", Qt::Key_End, Qt::NoModifier, 1000, to(5000)},
        {"ctrl+home", Qt::Key_Home, Qt::ControlModifier, 1000, to(0)},
        {"ctrl+end", Qt::Key_End, Qt::ControlModifier, 1000, to(5000)},
        {"escape", Qt::Key_Escape, Qt::NoModifier, 1000, back},
        {"alt+left", Qt::Key_Left, Qt::AltModifier, 1000, back},
        {"back key", Qt::Key_Back, Qt::NoModifier, 1000, back},
        // Keys that belong to others: selection, copying, the focus chain, moving sideways.
        {"shift+down", Qt::Key_Down, Qt::ShiftModifier, 1000, none},
        {"ctrl+page down", Qt::Key_PageDown, Qt::ControlModifier, 1000, none},
        {"alt+right", Qt::Key_Right, Qt::AltModifier, 1000, none},
        {"shift+escape", Qt::Key_Escape, Qt::ShiftModifier, 1000, none},
        {"left", Qt::Key_Left, Qt::NoModifier, 1000, none},
        {"tab", Qt::Key_Tab, Qt::NoModifier, 1000, none},
        {"return", Qt::Key_Return, Qt::NoModifier, 1000, none},
        {"ctrl+c", Qt::Key_C, Qt::ControlModifier, 1000, none},
    };
    for (const Row& row : rows) {
        // The last argument is the largest offset, not the height of the story: End lands on
        // exactly 5000.
        const ReaderKeys::Outcome outcome = ReaderKeys::press(row.key, row.modifiers, row.offset, 700, 5000);
        EXPECT_EQ(outcome.action, row.expected.action) << row.name;
        EXPECT_DOUBLE_EQ(outcome.offset, row.expected.offset) << row.name;
    }
}

// A page is never less than 40, however low the viewport; a story shorter than its viewport does
// not move, but its keys are still taken.
TEST(ReaderKeys, LowViewportsAndShortStories) {
    // 50 - 60 is negative, so without the minimum this key would scroll upwards.
    EXPECT_EQ(ReaderKeys::press(Qt::Key_PageDown, {}, 0, 50, 5000),
              (ReaderKeys::Outcome{Action::scroll, 40}));
    // 100 is where the two rules meet, as 100 - 60 is 40 already.
    EXPECT_EQ(ReaderKeys::press(Qt::Key_PageDown, {}, 0, 100, 5000),
              (ReaderKeys::Outcome{Action::scroll, 40}));
    // One more than that and the viewport decides again: 101 - 60 = 41.
    EXPECT_EQ(ReaderKeys::press(Qt::Key_PageDown, {}, 0, 101, 5000),
              (ReaderKeys::Outcome{Action::scroll, 41}));
    EXPECT_EQ(ReaderKeys::press(Qt::Key_End, {}, 0, 700, 0), (ReaderKeys::Outcome{Action::scroll, 0}));
    // A negative maximum, from content shorter than the view, counts as 0 and must not give a
    // negative offset.
    EXPECT_EQ(ReaderKeys::press(Qt::Key_Space, {}, 0, 700, -10), (ReaderKeys::Outcome{Action::scroll, 0}));
}

} // namespace
} // namespace halcyra
