#pragma once

namespace httplib {
class Server;
}

namespace halcyra::demo {

class DemoAccount;

// Installs the account API under "/api/account/" for `account`, the single-use web sign-in link
// ("/api/account/web-sso/exchange") and the simple registration and account support pages
// ("/{zh,ja,en}/register/", "/{zh,ja,en}/support/account/"). Any other path under "/api/account/"
// answers 404 with "error": "not_found". `account` must outlive the server.
void installDemoAccountRoutes(httplib::Server& server, DemoAccount& account);

} // namespace halcyra::demo
