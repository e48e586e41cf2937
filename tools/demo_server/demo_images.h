#pragma once

// The images of the demo: drawn on first request from the generator's descriptions in images.json
// (a size, a gradient, shapes and a large label) and kept encoded in memory. A description can also
// be a failure to serve: a status (404) or a body that is not an image under an image's name.
// Safe to use from the server's worker threads; drawing needs a QGuiApplication (for the fonts).

#include <QByteArray>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace halcyra::demo {

class DemoImages {
  public:
    struct Response {
        int status = 200;
        std::string contentType;
        QByteArray body;
    };

    // Throws std::runtime_error when the file is missing or not JSON.
    explicit DemoImages(const std::filesystem::path& descriptionFile);

    // The answer for a request path ("/images/...", query left off); none for a path without an image.
    std::optional<Response> respond(const std::string& path);

    // Draws one description's image; empty when the description is not a drawing.
    static QByteArray draw(const nlohmann::json& description);

  private:
    nlohmann::json descriptions_;
    std::mutex mutex_;
    std::map<std::string, QByteArray> drawn_;
};

} // namespace halcyra::demo
