#pragma once

#include <QColor>

namespace halcyra {

// The app bar's icon buttons: 40 × 40 with corner radius 12, tinted while pressed or hovered.
struct ToolbarButtonStyle {
    static constexpr int size = 40;
    static constexpr int radius = 12;
    static QColor background(bool pressed, bool hovered);
};

} // namespace halcyra
