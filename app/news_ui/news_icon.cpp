/*
 * Chooses icon names for categories and toggle buttons by plain lookup, with no state but a
 * constant table.
 */
#include "news_ui/news_icon.h"

#include <QHash>

namespace halcyra {

QString newsIcon(const QString& categoryId) {
    // Built on the first call and shared by later ones. Keys match exactly, so "World" misses and
    // gets the fallback.
    static const QHash<QString, QString> icons{
        {QStringLiteral("top"), QStringLiteral("newspaper")},
        {QStringLiteral("world"), QStringLiteral("public")},
        {QStringLiteral("local"), QStringLiteral("place")},
        {QStringLiteral("business"), QStringLiteral("show_chart")},
        {QStringLiteral("technology"), QStringLiteral("memory")},
        {QStringLiteral("science"), QStringLiteral("science")},
        {QStringLiteral("society"), QStringLiteral("groups")},
        {QStringLiteral("culture"), QStringLiteral("menu_book")},
        {QStringLiteral("entertainment"), QStringLiteral("movie")},
        {QStringLiteral("sports"), QStringLiteral("emoji_events")},
        {QStringLiteral("health"), QStringLiteral("monitor_heart")},
    };
    return icons.value(categoryId, QStringLiteral("newspaper"));
}

QString bookmarkIcon(bool on) {
    return on ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border");
}

QString focusModeIcon(bool focusMode) {
    // Shows what pressing the button will do, the opposite of the current state, whereas
    // bookmarkIcon() shows the state itself.
    return focusMode ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen");
}

} // namespace halcyra
