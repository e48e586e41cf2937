#include "indexer/normalise/normalise_item.h"

#include "indexer/feeds/feed_html.h"
#include "indexer/normalise/article_language.h"
#include "indexer/normalise/canonical_url.h"
#include "indexer/normalise/summary_text.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

namespace halcyra::indexer {
namespace {

// A title made from the text of an item that has none: its first words, about a headline's length.
constexpr int madeTitleUnits = 80;
// Tags kept of one story; feeds that tag by keyword give dozens, the client shows a few.
constexpr int tagsPerStory = 10;

bool isWebAddress(const QString& url) {
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The first <img src> of an HTML fragment that is an http or https address once resolved against `base`
// (pages put data: placeholders before the real picture); empty when there is none.
QString firstImage(const QString& html, const QString& base) {
    static const QRegularExpression image(
        QStringLiteral("<img\\b[^>]*?\\ssrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QUrl baseUrl(base, QUrl::TolerantMode);
    for (QRegularExpressionMatchIterator it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString source;
        for (int group = 1; group <= 3 && source.isEmpty(); ++group)
            source = match.captured(group);
        // Attribute values carry entities ("&amp;" between parameters).
        source = htmlToText(source);
        if (source.isEmpty())
            continue;
        const QString resolved =
            baseUrl.resolved(QUrl(source, QUrl::TolerantMode)).toString(QUrl::FullyEncoded);
        if (isWebAddress(resolved))
            return resolved;
    }
    return QString();
}

std::optional<QString> regionCode(const std::optional<QString>& region) {
    static const QRegularExpression alpha2(QStringLiteral("^[A-Z]{2}$"));
    if (!region)
        return std::nullopt;
    const QString code = region->trimmed().toUpper();
    return alpha2.match(code).hasMatch() ? std::optional<QString>(code) : std::nullopt;
}

QStringList tagsOf(const QStringList& categories) {
    QStringList tags;
    for (const QString& category : categories) {
        const QString tag = category.simplified();
        if (!tag.isEmpty() && !tags.contains(tag))
            tags.append(tag);
        if (tags.size() == tagsPerStory)
            break;
    }
    return tags;
}

} // namespace

QString articleIdFor(const QString& sourceId, const QString& guid, const QString& canonicalUrl) {
    // The two kinds of key are told apart so that an id and an address never give the same story id.
    const QString key = guid.isEmpty() ? QStringLiteral("url\n") + canonicalUrl
                                       : QStringLiteral("guid\n") + sourceId + QLatin1Char('\n') + guid;
    return QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
}

std::optional<NormalisedItem> normaliseItem(const FeedItem& item, const NewsSource& source,
                                            const ParsedFeed& feed, const QDateTime& firstSeen) {
    const QString link = item.link.trimmed();
    if (!isWebAddress(link))
        return std::nullopt;
    // The summary, else the content when the summary has no text.
    const QString& text = htmlToText(item.summary).isEmpty() ? item.content : item.summary;
    const QString summary = summaryText(text);
    QString title = item.title.simplified();
    if (title.isEmpty())
        title = summaryText(text, madeTitleUnits);
    if (title.isEmpty())
        return std::nullopt;

    const std::optional<QDateTime> date = item.published ? item.published : item.updated;
    QString image = isWebAddress(item.image) ? item.image : QString();
    const bool sizedByFeed = !image.isEmpty();
    if (image.isEmpty())
        image = firstImage(item.content, item.base);
    if (image.isEmpty())
        image = firstImage(item.summary, item.base);
    const QString language =
        articleLanguage(source.language.trimmed().isEmpty() ? feed.language : source.language);
    const QString canonical = canonicalUrl(link);
    const QString guid = item.id.trimmed();

    NewsArticle::Fields fields{
        .article_id = articleIdFor(source.sourceId, guid, canonical),
        .source_id = source.sourceId,
        .source_name = source.name.trimmed().isEmpty() ? feed.title.simplified() : source.name.trimmed(),
        .title = title,
        .summary = summary,
        .original_url = link,
        .canonical_url = canonical,
        .language = language,
        .category = source.category,
        .country_or_region = regionCode(source.countryOrRegion),
        .published_at = date.value_or(firstSeen).toUTC(),
        .author = item.author.simplified().isEmpty() ? std::nullopt
                                                     : std::optional<QString>(item.author.simplified()),
        .reader_ready = false,
        .image_url = image.isEmpty() ? std::nullopt : std::optional<QString>(image),
        .image_width =
            sizedByFeed && item.imageWidth ? std::optional<qint64>(*item.imageWidth) : std::nullopt,
        .image_height =
            sizedByFeed && item.imageHeight ? std::optional<qint64>(*item.imageHeight) : std::nullopt,
        .tags = tagsOf(item.categories),
    };
    if (!source.sourceRole.isEmpty())
        fields.source_role = source.sourceRole;
    return NormalisedItem{NewsArticle(std::move(fields)), guid, date.has_value()};
}

} // namespace halcyra::indexer
