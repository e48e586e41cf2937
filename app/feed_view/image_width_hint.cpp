/*
 * Guesses a width from the text of an image URL alone, without fetching anything; a missing, empty
 * or strictly invalid URL counts as suggesting none.
 */
#include "feed_view/image_width_hint.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace halcyra {

qint64 imageWidthHint(const std::optional<QString>& url) {
    if (!url || url->isEmpty())
        return 0;
    const QUrl parsed(*url, QUrl::StrictMode);
    if (!parsed.isValid())
        return 0;
    const QString path = parsed.path();
    if (path.contains(QLatin1String("mediumSquareAt3X")))
        return 1800;
    const QUrlQuery query(parsed);
    if (query.hasQueryItem(QStringLiteral("width"))) {
        bool ok = false;
        const qint64 width = query.queryItemValue(QStringLiteral("width")).toLongLong(&ok);
        // A value that is not an integer, such as "auto", falls through to the path pattern.
        if (ok)
            return width;
    }
    // The digit run is greedy and capped at four, so "/standard/976" gives 976 and
    // "/standard/12345" gives 1234.
    static const QRegularExpression sizeInPath(QStringLiteral("(?:w:|/standard/)(\\d{3,4})"));
    const QRegularExpressionMatch match = sizeInPath.match(path);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

} // namespace halcyra
