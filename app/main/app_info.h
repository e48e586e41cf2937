#pragma once

#include <QString>

namespace halcyra {

// Facts about the program that every layer may need.
struct AppInfo {
    static QString version();
};

} // namespace halcyra
