/*
 * Maps the button state to a translucent tint; pressed wins over hovered, and neither gives
 * transparent.
 */
#include "news_ui/toolbar_button_style.h"

namespace halcyra {

QColor ToolbarButtonStyle::background(bool pressed, bool hovered) {
    if (pressed)
        return QColor::fromRgba(0x162D86CE);
    if (hovered)
        return QColor::fromRgba(0x12A5BDCF);
    return Qt::transparent;
}

} // namespace halcyra
