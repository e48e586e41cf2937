#pragma once

namespace halcyra {

// Whether a navigation destination shows its label under the icon: always in the bottom bar
// (`labelAlways`), and in the navigation rail for the selected destination only.
bool destinationLabelShown(bool labelAlways, bool selected);

} // namespace halcyra
