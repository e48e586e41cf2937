#pragma once

#include <QString>

namespace halcyra {

// The catalogue key that labels a category id: "headline" for "top", the id itself for the ten
// other categories, "latest" for any other id. Ids are compared exactly.
QString categoryLabel(const QString& id);

} // namespace halcyra
