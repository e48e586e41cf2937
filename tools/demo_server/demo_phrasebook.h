#pragma once

// The demo's translations: a phrasebook written by the generator beside the stories, answering like
// a LibreTranslate server for the pairs it holds. Text is translated line by line: a line the book
// knows (compared with its white space collapsed) is replaced, any other line comes back unchanged,
// and the line breaks between them stay as they were.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace halcyra::demo {

class DemoPhrasebook {
  public:
    // Throws std::runtime_error when the file is missing or not JSON.
    explicit DemoPhrasebook(const std::filesystem::path& file);

    // The language list of a LibreTranslate server: [{"code", "name", "targets"}].
    nlohmann::json languages() const;

    // `text` in `target`; none when the book has no such pair. "zh" stands for "zh-Hans".
    std::optional<std::string> translate(const std::string& source, const std::string& target,
                                         const std::string& text) const;

  private:
    // source -> target -> (text -> translation)
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> pairs_;
};

} // namespace halcyra::demo
