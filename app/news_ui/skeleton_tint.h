#pragma once

#include <QColor>

namespace halcyra {

// The colour of a loading placeholder block at `pulse` (0 to 1): `hover` with its own opacity
// replaced by 0.14 + 0.08 × pulse, laid over the opaque `surface`.
QColor skeletonTint(const QColor& hover, const QColor& surface, double pulse);

} // namespace halcyra
