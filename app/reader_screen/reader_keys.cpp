/*
 * Maps a key press to a scroll target or to going back, from its arguments alone. The tests run
 * from the most specific combination to plain keys.
 */
#include "reader_screen/reader_keys.h"

#include <algorithm>

namespace halcyra {

ReaderKeys::Outcome ReaderKeys::press(int key, Qt::KeyboardModifiers modifiers, double offset,
                                      double viewport, double extent) {
    // Keys on the numeric pad carry this modifier; without removing it they would fail the
    // comparisons below.
    const Qt::KeyboardModifiers pressed = modifiers & ~Qt::KeypadModifier;
    const double end = std::max(0.0, extent);
    const auto to = [end](double target) { return Outcome{Action::scroll, std::clamp(target, 0.0, end)}; };
    // A viewport of 800 pages by 740; one of 90 would give 30 and is raised to 40.
    const double page = std::max(minimumPage, viewport - pageOverlap);

    if (key == Qt::Key_Back || (key == Qt::Key_Escape && pressed == Qt::NoModifier) ||
        (key == Qt::Key_Left && pressed == Qt::AltModifier))
        return {Action::back, 0};
    if (pressed == Qt::ShiftModifier && key == Qt::Key_Space)
        return to(offset - page);
    if (pressed == Qt::ControlModifier && (key == Qt::Key_Home || key == Qt::Key_End))
        return to(key == Qt::Key_Home ? 0 : end);
    // Must follow the combinations above, which it would otherwise swallow.
    if (pressed != Qt::NoModifier)
        return {};
    switch (key) {
    case Qt::Key_Down:
        return to(offset + lineStep);
    case Qt::Key_Up:
        return to(offset - lineStep);
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        return to(offset + page);
    case Qt::Key_PageUp:
        return to(offset - page);
    case Qt::Key_Home:
        return to(0);
    case Qt::Key_End:
        return to(end);
    default:
        return {};
    }
}

} // namespace halcyra
