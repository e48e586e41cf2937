/*
 * Cleans field text first, so that blank input is dropped without a warning and repeats are
 * compared in their collapsed form, then parses or appends it.
 */
#include "indexer/feeds/item_fields.h"

#include "indexer/feeds/feed_date.h"
#include "reader_extraction/text_whitespace.h"

#include <QRegularExpression>

namespace halcyra::indexer {

std::optional<QDateTime> readDate(const QString& text, FeedWarnings& warnings) {
    const QString written = clean(text);
    if (written.isEmpty())
        return std::nullopt;
    std::optional<QDateTime> date = parseFeedDate(written);
    if (!date)
        warnings.add(QStringLiteral("date"), QStringLiteral("unreadable date \"%1\"").arg(written.left(80)));
    return date;
}

void addCategory(QStringList& categories, const QString& category) {
    const QString name = clean(category);
    if (!name.isEmpty() && !categories.contains(name))
        categories << name;
}

void addAuthor(QStringList& authors, const QString& author) {
    // The greedy group runs to the last parenthesis, so a name that itself holds parentheses stays
    // whole; text of another shape is kept entire as the name.
    static const QRegularExpression addressAndName(QStringLiteral("^\\S+@\\S+\\s*\\((.+)\\)$"));
    QString name = clean(author);
    if (const QRegularExpressionMatch match = addressAndName.match(name); match.hasMatch())
        name = clean(match.captured(1));
    if (!name.isEmpty() && !authors.contains(name))
        authors << name;
}

} // namespace halcyra::indexer
