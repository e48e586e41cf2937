/*
 * Serves the generated content folder over TLS on the loopback address. The constructor loads the
 * page list, image descriptions and phrasebook and prepares the TLS server; bind() then fixes the
 * port and origin, creates the account and installs the routes, and listen() blocks while requests
 * are served. A GET that no earlier route takes is tried as a news document, then as an image,
 * then as a listed page. Documents and pages are read from disk on each request, while the
 * descriptions and phrasebook stay as loaded.
 */
#include "tools/demo_server/demo_server.h"

#include "tools/demo_account/demo_account_routes.h"
#include "tools/demo_server/placeholders.h"

#include <httplib.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace halcyra::demo {

namespace {

// Binary mode keeps the bytes as stored, which images and pages in other character sets need. An
// empty file gives an empty string; nullopt means it could not be opened.
std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

nlohmann::json readJson(const fs::path& path) {
    const auto text = readFile(path);
    if (!text)
        throw std::runtime_error("the demo content is missing " + path.string() +
                                 " (the build writes it with tools/demo_data/generate.py)");
    return nlohmann::json::parse(*text);
}

// The document file for a request path, only ever inside the data folder; a language without
// documents of its own is served the English ones.
std::optional<fs::path> documentFor(const fs::path& root, const std::string& requestPath) {
    // The groups admit no slash, and no dot but the one in ".json", so a captured part cannot be
    // ".." and climb out of its folder. The regex is static so that it is compiled once.
    static const std::regex document(
        R"(^/news/global/(feeds|search|events)/([A-Za-z-]+)/([A-Za-z0-9-]+\.json)$)");
    std::smatch match;
    if (!std::regex_match(requestPath, match, document))
        return std::nullopt;
    // For /news/global/feeds/fr/top.json the file under fr wins. If the fr folder exists without
    // it the answer is none; if there is no fr folder, en/top.json is tried.
    const fs::path own = root / "news/global" / match[1].str() / match[2].str() / match[3].str();
    if (fs::is_regular_file(own))
        return own;
    if (fs::is_directory(root / "news/global" / match[1].str() / match[2].str()))
        return std::nullopt; // the language has documents, only not this one
    const fs::path english = root / "news/global" / match[1].str() / "en" / match[3].str();
    return fs::is_regular_file(english) ? std::optional(english) : std::nullopt;
}

void notFound(httplib::Response& response) {
    response.status = 404;
    response.set_content("not found\n", "text/plain; charset=utf-8");
}

void translationError(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", message}}.dump(), "application/json");
}

} // namespace

fs::path DemoServer::defaultDataDirectory() {
    return HALCYRA_DEMO_DATA_DIR;
}

// Members are initialised in the order the class declares them, not as listed here: data_ has to
// stay first because the loaders build their paths from it. certificate_ comes before server_, so
// it exists when the server is created and is destroyed after it.
DemoServer::DemoServer(fs::path dataDirectory)
    : data_(std::move(dataDirectory)), pages_(readJson(data_ / "pages.json")), images_(data_ / "images.json"),
      phrasebook_(data_ / "phrasebook.json") {
    if (!fs::is_directory(data_ / "news/global"))
        throw std::runtime_error("no news documents in " + data_.string());
    server_ = std::make_unique<httplib::SSLServer>(certificate_.certificate(), certificate_.privateKey());
    if (!server_->is_valid())
        throw std::runtime_error("cannot set up TLS for the demo server");
    // The largest request it takes: a sign-in is a few hundred bytes and a text to translate a few KiB
    // (a paragraph at most). A larger body is refused (413) before it is read.
    server_->set_payload_max_length(requestBodyBytes);
}

DemoServer::~DemoServer() {
    stop();
}

// The order matters: the origin needs the final port, which for port 0 is known after binding, the
// account needs the origin, and installRoutes() dereferences the account. Call it once, as the
// installed routes refer to that account.
bool DemoServer::bind(int port) {
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                      : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0)
        return false;
    origin_ = "https://127.0.0.1:" + std::to_string(port_);
    account_ = DemoAccount::createRandom(QString::fromStdString(origin_));
    installRoutes();
    return true;
}

bool DemoServer::listen() {
    return server_->listen_after_bind();
}

// listen() blocks its caller, so this has to come from another thread. A server that is not
// running is left alone, which lets the destructor call it after serving has ended.
void DemoServer::stop() {
    if (server_ && server_->is_running())
        server_->stop();
}

bool DemoServer::isRunning() const {
    return server_->is_running();
}

void DemoServer::installRoutes() {
    httplib::Server& server = *server_;
    installDemoAccountRoutes(server, *account_);

    server.Get("/languages", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(phrasebook_.languages().dump(), "application/json");
    });
    server.Post("/translate", [this](const httplib::Request& request, httplib::Response& response) {
        // With exceptions turned off, a body that is not JSON parses to a discarded value. That is
        // not an object, so it falls through to the form fields, as does valid JSON such as an
        // array.
        nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) { // LibreTranslate also takes form fields
            body = nlohmann::json::object();
            for (const char* field : {"q", "source", "target"})
                if (request.has_param(field))
                    body[field] = request.get_param_value(field);
        }
        if (!body.contains("q") || !body["q"].is_string() || !body.contains("source") ||
            !body["source"].is_string() || !body.contains("target") || !body["target"].is_string())
            return translationError(response, 400, "Invalid request: q, source and target are required");
        const auto translated = phrasebook_.translate(body["source"], body["target"], body["q"]);
        // An unknown language pair is an error, whereas a known pair with unknown lines succeeds
        // and returns those lines unchanged.
        if (!translated)
            return translationError(response, 400,
                                    body["source"].get<std::string>() + " to " +
                                        body["target"].get<std::string>() +
                                        " is not available on the demo server");
        response.set_content(nlohmann::json{{"translatedText", *translated}}.dump(), "application/json");
    });

    // httplib tries the GET handlers in the order they were added, so this catch-all has to stay
    // last or it would hide /languages.
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string& path = request.path;
        if (const auto document = documentFor(data_, path)) {
            const auto content = readFile(*document);
            if (!content)
                return notFound(response);
            response.set_content(fillPlaceholders(*content, origin_), "application/json; charset=utf-8");
            return;
        }
        // These prefixes end here: a path without a description is a 404 even if pages.json lists
        // it.
        if (path.starts_with("/images/") || path.starts_with("/media/")) {
            const auto image = images_.respond(path);
            if (!image)
                return notFound(response);
            response.status = image->status;
            response.set_content(image->body.toStdString(), image->contentType);
            return;
        }
        // A page listed with a status other than 200 gets the plain 404 answer, whatever its
        // listed status is.
        const auto page = pages_.find(path);
        if (page == pages_.end() || page->value("status", 200) != 200)
            return notFound(response);
        const auto content = readFile(data_ / page->at("file").get<std::string>());
        if (!content)
            return notFound(response);
        const std::string contentType = page->at("content_type").get<std::string>();
        // Placeholders are filled in text types alone; other content, such as a binary file, goes
        // out byte for byte.
        response.set_content(
            contentType.starts_with("text/") ? fillPlaceholders(*content, origin_) : *content, contentType);
    });
}

} // namespace halcyra::demo
