#pragma once

#include "embedding/plugin_registrant.h"

namespace halcyra {

// The platform services this host offers to App, in the order they are registered:
// "secure_storage" (the system keychain through QtKeychain), "sqlite" (the SQLite library) and
// "url_launcher" (the desktop's handlers for URL schemes). App uses these facilities directly; a
// registered service object tells which backend serves it (its "backend" property).
PluginRegistrant platformPlugins();

} // namespace halcyra
