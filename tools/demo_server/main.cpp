// halcyra-demo-server: serves the sample documents of tools/demo_data on 127.0.0.1 in the formats of
// the news data server (feed pages, search index, events index) together with sample publisher
// pages and their images, so that the program shows a working reader on a machine with nothing
// else installed. Everything it serves is invented sample content.
//
// Publisher pages (/articles/<article id>.html) are article.html filled with the story's entry in
// the search index of "all" and the texts of article_text.json.
//
// Documents may carry two placeholders that are filled in per request: "@T-<minutes>@" becomes the
// UTC time that many minutes ago, "@ORIGIN@" the server's own http://127.0.0.1:<port>. A feed,
// search or events document of a language without sample documents is served from the English
// ones.

#include "tools/demo_account/demo_account.h"
#include "tools/demo_account/demo_account_routes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* usage = "usage: halcyra-demo-server [--port N] [--data DIR]\n"
                              "  --port N    listen on 127.0.0.1:N (default 0: any free port)\n"
                              "  --data DIR  folder of the sample documents (default: the source tree's)\n"
                              "Prints the base URL it listens on, then serves until stopped.\n";

std::string utcMinutesAgo(long minutes) {
    const std::time_t when = std::time(nullptr) - minutes * 60;
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string fillPlaceholders(const std::string& text, const std::string& origin) {
    static const std::regex placeholder(R"(@T-(\d+)@|@ORIGIN@)");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.cbegin(), text.cend(), placeholder), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        out += (*it)[1].matched ? utcMinutesAgo(std::stol((*it)[1].str())) : origin;
        last = (*it)[0].second;
    }
    out.append(last, text.cend());
    return out;
}

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The file for a request path, only ever inside the data folder.
std::optional<fs::path> fileFor(const fs::path& root, const std::string& requestPath) {
    const fs::path relative = fs::path(requestPath).relative_path().lexically_normal();
    if (relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    fs::path file = root / relative;
    if (!fs::is_regular_file(file)) {
        // /news/global/<kind>/<lang>/<file>: fall back to the English documents.
        static const std::regex document(R"(^news/global/(feeds|search|events)/[^/]+/([^/]+\.json)$)");
        std::smatch match;
        const std::string text = relative.generic_string();
        if (!std::regex_match(text, match, document))
            return std::nullopt;
        file = root / "news/global" / match[1].str() / "en" / match[2].str();
    }
    return fs::is_regular_file(file) ? std::optional(file) : std::nullopt;
}

std::string escapeHtml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The sample publisher pages, rendered from the stories of the search index.
class ArticlePages {
  public:
    explicit ArticlePages(const fs::path& root)
        : template_(readFile(root / "article.html").value_or("")),
          texts_(nlohmann::json::parse(readFile(root / "article_text.json").value_or("{}"))) {
        const auto index =
            nlohmann::json::parse(readFile(root / "news/global/search/all/latest.json").value_or("{}"));
        for (const auto& story : index.value("items", nlohmann::json::array()))
            stories_[story.value("article_id", "")] = story;
    }

    std::optional<std::string> page(const std::string& articleId) const {
        const auto story = stories_.find(articleId);
        if (story == stories_.end() || template_.empty())
            return std::nullopt;
        const nlohmann::json& s = story->second;
        const std::string lang = s.value("language", "en");
        const nlohmann::json& text =
            texts_.contains(lang) ? texts_[lang] : texts_.value("en", nlohmann::json::object());
        std::string paragraphs = "      <p>" + escapeHtml(s.value("summary", "")) + "</p>";
        for (const auto& paragraph : text.value("paragraphs", nlohmann::json::array()))
            paragraphs += "\n      <p>" + escapeHtml(paragraph.get<std::string>()) + "</p>";
        std::string html = template_;
        replaceAll(html, "{{lang}}", escapeHtml(lang));
        replaceAll(html, "{{title}}", escapeHtml(s.value("title", "")));
        replaceAll(html, "{{image}}", escapeHtml(s.value("image_url", "")));
        replaceAll(html, "{{byline}}",
                   escapeHtml(s.value("author", "") + " · " + s.value("source_name", "")));
        replaceAll(html, "{{note}}", escapeHtml(text.value("note", "")));
        replaceAll(html, "{{caption}}", escapeHtml(text.value("caption", "")));
        replaceAll(html, "{{paragraphs}}", paragraphs);
        return html;
    }

  private:
    std::string template_;
    nlohmann::json texts_;
    std::map<std::string, nlohmann::json> stories_;
};

// Content types carry a charset: cpp-httplib then leaves the body uncompressed, which matters
// because its gzip of a large document is slow.
const char* contentType(const fs::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".json")
        return "application/json; charset=utf-8";
    if (extension == ".html")
        return "text/html; charset=utf-8";
    if (extension == ".png")
        return "image/png";
    return "application/octet-stream";
}

} // namespace

int main(int argc, char** argv) {
    int port = 0;
    fs::path root = HALCYRA_DEMO_DATA_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--port" || arg == "--data") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--data") {
                root = value;
                continue;
            }
            try {
                port = std::stoi(value);
            } catch (const std::exception&) {
                port = -1;
            }
            if (port < 0 || port > 65535) {
                std::cerr << "halcyra-demo-server: not a port: " << value << "\n" << usage;
                return 2;
            }
        } else {
            std::cerr << (arg == "--help" ? "" : "halcyra-demo-server: unknown option " + arg + "\n")
                      << usage;
            return arg == "--help" ? 0 : 2;
        }
    }
    if (!fs::is_directory(root / "news")) {
        std::cerr << "halcyra-demo-server: no sample documents in " << root << "\n";
        return 1;
    }

    const ArticlePages articles(root);
    httplib::Server server;
    std::string origin;
    const int bound = port == 0                                ? server.bind_to_any_port("127.0.0.1")
                      : server.bind_to_port("127.0.0.1", port) ? port
                                                               : -1;
    if (bound <= 0) {
        std::cerr << "halcyra-demo-server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    origin = "http://127.0.0.1:" + std::to_string(bound);

    // The sample account service: one demo user whose password and second-factor secret are new on
    // every start.
    const auto account = halcyra::demo::DemoAccount::createRandom(QString::fromStdString(origin));
    halcyra::demo::installDemoAccountRoutes(server, *account);
    server.Get(R"(/articles/([^/]+)\.html)",
               [&](const httplib::Request& request, httplib::Response& response) {
                   if (const auto html = articles.page(request.matches[1].str())) {
                       response.set_content(fillPlaceholders(*html, origin), "text/html; charset=utf-8");
                       return;
                   }
                   response.status = 404;
                   response.set_content("not found\n", "text/plain; charset=utf-8");
               });
    server.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
        const auto file = fileFor(root, request.path);
        const auto content = file ? readFile(*file) : std::nullopt;
        if (!content) {
            response.status = 404;
            response.set_content("not found\n", "text/plain; charset=utf-8");
            return;
        }
        const char* type = contentType(*file);
        response.set_content(file->extension() == ".png" ? *content : fillPlaceholders(*content, origin),
                             type);
    });

    std::cout << origin << "\n" << account->startupNotice().toStdString() << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}
