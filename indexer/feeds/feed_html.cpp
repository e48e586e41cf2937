#include "indexer/feeds/feed_html.h"

#include "reader_extraction/text_whitespace.h"

#include <QByteArray>
#include <libxml/HTMLparser.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>

namespace halcyra::indexer {
namespace {

// Elements whose edges separate words even when the markup has no white space there.
constexpr std::string_view breakingElements[] = {"br", "p",  "div", "li", "tr", "td", "th",
                                                 "h1", "h2", "h3",  "h4", "h5", "h6", "blockquote",
                                                 "ul", "ol", "dt",  "dd", "hr"};
constexpr std::string_view hiddenElements[] = {"script", "style"};

bool listed(const xmlNode* node, const auto& names) {
    const std::string_view name(reinterpret_cast<const char*>(node->name));
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// The text below `root`, walked without recursion: HTML nests as deep as its writer likes.
void appendText(const xmlNode* root, QString& text) {
    const xmlNode* node = root;
    while (node) {
        const bool element = node->type == XML_ELEMENT_NODE;
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
            text += QString::fromUtf8(reinterpret_cast<const char*>(node->content));
        if (element && listed(node, breakingElements))
            text += QLatin1Char(' ');
        if (element && node->children && !listed(node, hiddenElements)) {
            node = node->children;
            continue;
        }
        // On to the next node that follows, leaving the elements on the way; done back at the root.
        while (node != root && !node->next) {
            node = node->parent;
            if (listed(node, breakingElements))
                text += QLatin1Char(' ');
        }
        node = node == root ? nullptr : node->next;
    }
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

} // namespace

QString htmlToText(const QString& html) {
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
        return clean(html);
    const QByteArray utf8 = html.toUtf8();
    const int size = static_cast<int>(std::min<qsizetype>(utf8.size(), INT_MAX));
    const std::unique_ptr<xmlDoc, DocFree> doc(
        htmlReadMemory(utf8.constData(), size, nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    QString text;
    if (const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr)
        appendText(root, text);
    return clean(text);
}

QString textToHtml(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace halcyra::indexer
