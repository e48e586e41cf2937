/*
 * Shows the label when either flag is set, otherwise hides it.
 */
#include "news_ui/destination_label.h"

namespace halcyra {

bool destinationLabelShown(bool labelAlways, bool selected) {
    return labelAlways || selected;
}

} // namespace halcyra
