// A document of the news data server through the repository's decoding: as a feed page or search index
// (payload check, every article), as an events index (payload check, every event and its nodes), and as
// a bootstrap page (no check). The pool is the document's own region, so that the check lets the rest of
// the document through; the first byte picks the content region that filters events.

#include "news_data/news_data_error.h"
#include "news_data/news_document.h"

#include <array>
#include <cstdint>
#include <cstdlib>

using namespace halcyra;

namespace {

QString documentRegion(QByteArrayView bytes) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    std::string_view region;
    if (parser.parse(bytes.data(), size_t(bytes.size())).get(root) || root["region"].get(region))
        return {};
    return QString::fromUtf8(region.data(), qsizetype(region.size()));
}

template <typename Decode> void decoding(Decode decode) {
    try {
        decode();
    } catch (const NewsFormatError&) {
    } catch (const NewsTypeError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const std::array<QString, 4> regions = {QStringLiteral("global"), QStringLiteral("china"),
                                                   QStringLiteral("europe"), QStringLiteral("us")};
    const QString contentRegion = regions[data[0] % regions.size()];
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString pool = documentRegion(bytes);

    decoding([&] {
        const NewsPage page = checkedPage(bytes, pool);
        for (const NewsArticle& article : page.items()) {
            (void)includesCountry(contentRegion, article);
            (void)matchesCategory(article, QStringLiteral("culture"));
            // What the repository admits, it can write back and read again.
            if (NewsArticle::fromJson(QByteArrayView(article.toJsonText())) != article)
                std::abort();
        }
    });
    decoding([&] { (void)decodeEvents(bytes, pool, contentRegion); });
    decoding([&] { (void)NewsPage::fromJson(bytes); });
    return 0;
}
