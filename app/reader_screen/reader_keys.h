#pragma once

#include <Qt>

namespace halcyra {

// What a key pressed while a story is read does: scroll the story to a new offset, go back, or
// nothing (the key is left to whatever else handles it).
//
// Down and Up move by a line; Page Down, Space, Page Up and Shift+Space by a page, which is the
// viewport less an overlap, so that the last lines of one page are still in view on the next; Home
// and End (also with Ctrl) go to the top and the end. Escape and Alt+Left (and the Back key) go back.
// Other modifiers leave a key alone: Shift+Down, for example, is not a scroll.
class ReaderKeys {
  public:
    static constexpr double lineStep = 48;
    static constexpr double pageOverlap = 60;
    // The least a page moves, in a viewport lower than the overlap.
    static constexpr double minimumPage = 40;

    enum class Action { none, scroll, back };
    struct Outcome {
        Action action = Action::none;
        // For a scroll: the new offset, within 0 and the extent.
        double offset = 0;

        bool operator==(const Outcome&) const = default;
    };

    // The key `key` with `modifiers`, pressed while the story is at `offset` in a viewport `viewport`
    // high, with `extent` its largest offset. A scroll key is a scroll also at the ends, so that it
    // never reaches the controls behind the reader.
    static Outcome press(int key, Qt::KeyboardModifiers modifiers, double offset, double viewport,
                         double extent);
};

} // namespace halcyra
