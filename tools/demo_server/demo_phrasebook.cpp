/*
 * Holds a nested table of translations, loaded once, and answers the language list and
 * line-by-line lookups from it. translate() picks the table for the language pair, looks up the
 * collapsed form of each line and joins the results with the original newlines. The table does not
 * change after construction, so the const methods need no lock.
 */
#include "tools/demo_server/demo_phrasebook.h"

#include <fstream>
#include <stdexcept>

namespace halcyra::demo {

namespace {

std::string canonicalCode(const std::string& code) {
    return code == "zh" ? "zh-Hans" : code;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The line with its runs of ASCII white space made single blanks and its ends trimmed.
std::string collapsed(const std::string& line) {
    std::string out;
    bool blank = false;
    for (const char c : line) {
        if (isBlank(c)) {
            // Remembers a blank without writing it: leading ones are dropped because out is still
            // empty, trailing ones because no character follows. "  a \t b " gives "a b".
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string languageName(const std::string& code) {
    if (code == "en")
        return "English";
    if (code == "zh-Hans")
        return "Chinese (Simplified)";
    return code;
}

} // namespace

DemoPhrasebook::DemoPhrasebook(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("no phrasebook in " + file.string());
    pairs_ = nlohmann::json::parse(in).get<decltype(pairs_)>();
}

nlohmann::json DemoPhrasebook::languages() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [source, targets] : pairs_) {
        nlohmann::json codes = nlohmann::json::array();
        for (const auto& [target, book] : targets)
            codes.push_back(target);
        list.push_back({{"code", source}, {"name", languageName(source)}, {"targets", codes}});
    }
    return list;
}

std::optional<std::string> DemoPhrasebook::translate(const std::string& source, const std::string& target,
                                                     const std::string& text) const {
    // Both codes pass through canonicalCode(), so the file has to key Simplified Chinese as
    // "zh-Hans", not "zh".
    const auto from = pairs_.find(canonicalCode(source));
    if (from == pairs_.end())
        return std::nullopt;
    const auto to = from->second.find(canonicalCode(target));
    if (to == from->second.end())
        return std::nullopt;
    const auto& book = to->second;
    std::string out;
    std::size_t start = 0;
    // The <= lets a text that ends in a newline yield its last, empty line: "a\n" has size 2 and
    // start reaches 2.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        const auto known = book.find(collapsed(line));
        // An unknown line keeps its own spacing; a known one becomes the book's text, without the
        // line's indentation.
        out += known == book.end() || line.empty() ? line : known->second;
        if (end == text.size())
            break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

} // namespace halcyra::demo
