#pragma once

// The demo news server: everything a new user's first run talks to, on 127.0.0.1 over https.
//   /news/global/{feeds,search,events}/<lang>/<file>.json   documents of the news data server; a
//                                       language without documents of its own gets the English ones
//   publisher pages (paths listed in pages.json)   each in its own character set and layout
//   /images/..., /media/...             images drawn from images.json (and the failures it lists)
//   GET /languages, POST /translate     a LibreTranslate-compatible service over the phrasebook
//   /api/account/..., account web pages  the demo account service (tools/demo_account)
// Everything it serves is invented sample content from the folder the generator wrote
// (tools/demo_data/generate.py). The certificate is made at construction (SelfSignedCertificate);
// clients trust it by its file, certificatePath().

#include "tools/demo_account/demo_account.h"
#include "tools/demo_server/demo_images.h"
#include "tools/demo_server/demo_phrasebook.h"
#include "tools/demo_server/self_signed_certificate.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
class SSLServer;
}

namespace halcyra::demo {

class DemoServer {
  public:
    static constexpr std::size_t requestBodyBytes = 1024 * 1024;

    // The folder the build generates the content into.
    static std::filesystem::path defaultDataDirectory();

    // Loads the content and makes the certificate. Throws std::runtime_error when the folder does not
    // hold the generator's content or the certificate cannot be made.
    explicit DemoServer(std::filesystem::path dataDirectory = defaultDataDirectory());
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // Takes 127.0.0.1:`port` (0: any free port) and installs the routes; false when the port is taken.
    bool bind(int port = 0);
    // Serves until stop(); false when it could not serve. Call after bind().
    bool listen();
    void stop();
    bool isRunning() const;

    int port() const { return port_; }
    // "https://127.0.0.1:<port>"
    const std::string& origin() const { return origin_; }
    const std::filesystem::path& certificatePath() const { return certificate_.certificatePath(); }
    const std::filesystem::path& dataDirectory() const { return data_; }
    // The demo user; exists once bound.
    const DemoAccount& account() const { return *account_; }

  private:
    void installRoutes();

    std::filesystem::path data_;
    SelfSignedCertificate certificate_;
    std::unique_ptr<httplib::SSLServer> server_;
    nlohmann::json pages_;
    DemoImages images_;
    DemoPhrasebook phrasebook_;
    std::unique_ptr<DemoAccount> account_;
    std::string origin_;
    int port_ = 0;
};

} // namespace halcyra::demo
