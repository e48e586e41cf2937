/*
 * Holds the fixed list of category ids, built on the first call and shared by reference
 * afterwards; the order of the entries is the order callers see.
 */
#include "news_data/news_category.h"

namespace halcyra {

const QStringList& NewsCategory::all() {
    static const QStringList ids{
        QStringLiteral("top"),      QStringLiteral("world"),      QStringLiteral("local"),
        QStringLiteral("business"), QStringLiteral("technology"), QStringLiteral("science"),
        QStringLiteral("society"),  QStringLiteral("culture"),    QStringLiteral("entertainment"),
        QStringLiteral("sports"),   QStringLiteral("health")};
    return ids;
}

} // namespace halcyra
