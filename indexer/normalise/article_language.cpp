#include "indexer/normalise/article_language.h"

#include <QRegularExpression>
#include <QStringList>

namespace halcyra::indexer {

QString articleLanguage(const QString& code) {
    // A primary language subtag of two or three letters, then subtags of letters and digits; feeds write
    // "_" for "-" as often as not.
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{2,3}(?:[-_][A-Za-z0-9]{1,8})*$"));
    const QString trimmed = code.trimmed();
    if (!tag.match(trimmed).hasMatch())
        return QString();
    const QStringList subtags = trimmed.toLower().split(QRegularExpression(QStringLiteral("[-_]")));
    const QString& primary = subtags.first();
    if (primary != QLatin1String("zh"))
        return primary;
    static const QStringList traditional = {QStringLiteral("hant"), QStringLiteral("tw"),
                                            QStringLiteral("hk"), QStringLiteral("mo")};
    // The script decides when it is given ("zh-Hans-HK" is written in simplified characters).
    if (subtags.contains(QLatin1String("hans")))
        return QStringLiteral("zh-Hans");
    for (const QString& subtag : subtags.mid(1))
        if (traditional.contains(subtag))
            return QStringLiteral("zh-Hant");
    return QStringLiteral("zh-Hans");
}

} // namespace halcyra::indexer
