#pragma once

// The eleven feed categories in their fixed order (sidebar, pills, filter menu and the sections of
// the Today feed), and the text key that labels each. Ids are compared exactly.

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

    // The catalogue key of a category's label: "headline" for "top", the id itself for the other
    // ten, and "latest" for any other id.
    static QString labelKey(const QString& id);
};

} // namespace halcyra
