/*
 * Maps a category id to its label key through one special case, a fixed list and a fallback, so
 * the result is never empty: "sports" stays "sports", while "Sports" or an empty id gives
 * "latest".
 */
#include "news_ui/category_label.h"

#include <QStringList>

namespace halcyra {

QString categoryLabel(const QString& id) {
    static const QStringList ownLabels{QStringLiteral("world"),    QStringLiteral("local"),
                                       QStringLiteral("business"), QStringLiteral("technology"),
                                       QStringLiteral("science"),  QStringLiteral("society"),
                                       QStringLiteral("culture"),  QStringLiteral("entertainment"),
                                       QStringLiteral("sports"),   QStringLiteral("health")};
    if (id == u"top")
        return QStringLiteral("headline");
    if (ownLabels.contains(id))
        return id;
    return QStringLiteral("latest");
}

} // namespace halcyra
