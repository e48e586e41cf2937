/*
 * Runs a saved page through decoding and extraction and condenses the outcome into one comparable
 * line. The title is read from the metadata file and passed to the extraction, and the resulting
 * blocks are folded into runs. A page that cannot be decoded or extracted gives the text "none",
 * which keeps it apart from a folder whose source cannot be opened.
 */
#include "reader_extraction/reader_corpus_summary.h"

#include "reader_extraction/decode_publisher_html.h"
#include "reader_extraction/extract_html.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <simdjson.h>

namespace halcyra {
namespace {

QString titleOf(const QDir& page) {
    QFile file(page.filePath(QStringLiteral("expected-metadata.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    std::string_view title;
    // simdjson's get() returns an error code, so a true value means failure; a missing or
    // malformed title only yields an empty string.
    if (parser.parse(bytes.constData(), bytes.size()).get(root) || root["title"].get(title))
        return {};
    // The view points into memory owned by the parser, so the text is copied before the parser
    // goes out of scope.
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

QString kindRuns(const std::vector<ReaderBlock>& blocks) {
    QStringList runs;
    for (size_t i = 0; i < blocks.size();) {
        size_t end = i;
        while (end < blocks.size() && blocks[end].type == blocks[i].type)
            ++end;
        const QString kind = blocks[i].type.left(4);
        // Runs are compared by full type but printed with four letters: two paragraphs and an
        // image become "para*2,imag".
        runs.append(end - i == 1 ? kind : QStringLiteral("%1*%2").arg(kind).arg(end - i));
        i = end;
    }
    return runs.join(QLatin1Char(','));
}

} // namespace

std::optional<QString> summarizeCorpusPage(const QString& pageDir) {
    const QDir page(pageDir);
    QFile source(page.filePath(QStringLiteral("source.html")));
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto text = decodePublisherHtml(source.readAll(), std::nullopt, QStringLiteral("en"));
    const auto result =
        text ? extractHtml(*text, QStringLiteral("http://fakehost/test/page.html"), titleOf(page))
             : std::nullopt;
    if (!result)
        return QStringLiteral("none");
    // The digest covers the whole JSON text, so a change in a field without a count, such as the
    // author, still shows.
    const QByteArray digest =
        QCryptographicHash::hash(result->toJsonText().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("blocks=%1 kinds=%2 text=%3 images=%4 digest=%5")
        .arg(result->blocks.size())
        .arg(kindRuns(result->blocks))
        .arg(result->text.size())
        .arg(result->images.size())
        .arg(QString::fromLatin1(digest));
}

} // namespace halcyra
