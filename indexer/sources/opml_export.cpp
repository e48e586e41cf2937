/*
 * Builds the OPML document in memory and returns its bytes. exportOpml() goes through the
 * categories and, for each, through the whole list, so folders follow the order of categories
 * while the sources in a folder keep their order in the list. writeSource() writes the feed
 * outlines both inside and after the folders.
 */
#include "indexer/sources/opml_export.h"

#include "news_data/news_category.h"

#include <QXmlStreamWriter>

namespace halcyra::indexer {
namespace {

bool categoryChosen(const NewsSource& source) {
    return !source.todo.contains(QLatin1String("category")) && !source.category.isEmpty();
}

void writeSource(QXmlStreamWriter& xml, const NewsSource& source) {
    const QString text = source.name.isEmpty() ? source.url : source.name;
    // The attributes that follow attach to this element, which closes itself: no writeEndElement()
    // belongs here.
    xml.writeEmptyElement(QStringLiteral("outline"));
    xml.writeAttribute(QStringLiteral("text"), text);
    xml.writeAttribute(QStringLiteral("title"), text);
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("rss"));
    xml.writeAttribute(QStringLiteral("xmlUrl"), source.url);
    if (!source.siteUrl.isEmpty())
        xml.writeAttribute(QStringLiteral("htmlUrl"), source.siteUrl);
    if (!source.language.isEmpty())
        xml.writeAttribute(QStringLiteral("language"), source.language);
}

} // namespace

QByteArray exportOpml(const std::vector<NewsSource>& sources) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("opml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("head"));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("halcyra-indexer sources"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("body"));
    for (const QString& category : NewsCategory::all()) {
        bool opened = false;
        for (const NewsSource& source : sources) {
            if (!categoryChosen(source) || source.category != category)
                continue;
            // Opened at the first match only, so a category without sources leaves no empty
            // folder; the flag also tells whether there is one to close.
            if (!opened) {
                xml.writeStartElement(QStringLiteral("outline"));
                xml.writeAttribute(QStringLiteral("text"), category);
                xml.writeAttribute(QStringLiteral("title"), category);
                opened = true;
            }
            writeSource(xml, source);
        }
        if (opened)
            xml.writeEndElement();
    }
    for (const NewsSource& source : sources) {
        if (!categoryChosen(source))
            writeSource(xml, source);
    }
    // Closes body, then opml.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace halcyra::indexer
