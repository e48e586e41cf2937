#pragma once

// The eleven feed categories in their fixed order (sidebar, pills, filter menu and the sections of
// the Today feed). Ids are compared exactly.

#include <QString>
#include <QStringList>

namespace halcyra {

struct NewsCategory {
    // "top", "world", "local", "business", "technology", "science", "society", "culture",
    // "entertainment", "sports", "health".
    static const QStringList& all();
    // The index the Today feed pages through; also the id of its last section.
    static inline const QString latest = QStringLiteral("latest");
    static inline const QString top = QStringLiteral("top");
};

} // namespace halcyra
