/*
 * Blends two colours channel by channel into an opaque one, with a weight that follows the pulse.
 */
#include "news_ui/skeleton_tint.h"

#include <algorithm>

namespace halcyra {

QColor skeletonTint(const QColor& hover, const QColor& surface, double pulse) {
    // A pulse of 0.5 gives 0.18, so a channel with hover 0 and surface 1 becomes 0.82; a pulse
    // beyond 0 to 1 is clamped.
    const double alpha = 0.14 + 0.08 * std::clamp(pulse, 0.0, 1.0);
    const auto over = [alpha](double top, double base) { return top * alpha + base * (1 - alpha); };
    return QColor::fromRgbF(float(over(hover.redF(), surface.redF())),
                            float(over(hover.greenF(), surface.greenF())),
                            float(over(hover.blueF(), surface.blueF())));
}

} // namespace halcyra
