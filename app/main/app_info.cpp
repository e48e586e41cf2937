#include "main/app_info.h"

namespace halcyra {

// The text is fixed at compile time by the HALCYRA_VERSION macro.
QString AppInfo::version() { return QStringLiteral(HALCYRA_VERSION); }

} // namespace halcyra
