/*
 * Builds the entry list in passes that take stories in their given order. For Today, the lead
 * block comes from the display list; the base list is then walked for each category and once more
 * for what is left. A shared set of used article ids, seeded from the lead block, keeps a story
 * out of a second section, so the passes depend on their order. A category feed needs no such set
 * and cuts its list by position.
 */
#include "feed_view/feed_entries.h"

#include "feed_view/image_width_hint.h"
#include "news_data/news_category.h"

#include <QSet>

#include <functional>

namespace halcyra {

namespace {

constexpr int leadSize = 4;
constexpr int maxPicksPerCategory = 6;
constexpr int mosaicSize = 3;
constexpr int latestRhythm = 6; // a pair, then four single stories

bool hasHttpsImage(const NewsArticle& story) {
    return story.image_url() && story.image_url()->startsWith(QLatin1String("https://"));
}

// Each search stops at the first match in list order, so the order decides, not the largest image.
// The result refers into `stories`, which must not be empty and must outlive it.
const NewsArticle& chooseLead(const QList<NewsArticle>& stories, int minWidth) {
    const auto first = [&stories](const std::function<bool(const NewsArticle&)>& accepts) {
        return std::find_if(stories.cbegin(), stories.cend(), accepts);
    };
    auto lead = first([minWidth](const NewsArticle& s) {
        return hasHttpsImage(s) && storyImageWidth(s) >= minWidth &&
               !s.image_url()->toLower().contains(QLatin1String("thumbnail"));
    });
    // The second pass drops the thumbnail test and asks for 600 only: on a wide window an 800 wide
    // image fails the first pass at 900 but can lead here. If this finds nothing too, the first
    // story leads, even without an image.
    if (lead == stories.cend())
        lead = first([](const NewsArticle& s) { return hasHttpsImage(s) && storyImageWidth(s) >= 600; });
    return lead == stories.cend() ? stories.first() : *lead;
}

// The lead followed by the first stories that are not already in the block. Without personalization
// the candidates are the "top" page followed by the "latest" page, so one story can be listed twice;
// it is shown once.
QList<NewsArticle> leadBlock(const QList<NewsArticle>& stories, const NewsArticle& lead) {
    // Seeding the ids with the lead makes the loop skip it wherever it stood in `stories`.
    QList<NewsArticle> block{lead};
    QSet<QString> ids{lead.article_id()};
    for (const NewsArticle& story : stories) {
        if (block.size() == leadSize)
            break;
        if (!ids.contains(story.article_id())) {
            ids.insert(story.article_id());
            block.append(story);
        }
    }
    return block;
}

void addCategorySections(QList<FeedEntry>& entries, const QList<NewsArticle>& baseStories,
                         QSet<QString>& used) {
    for (const QString& category : NewsCategory::all()) {
        if (category == NewsCategory::top)
            continue;
        QList<NewsArticle> picked;
        for (const NewsArticle& story : baseStories) {
            if (picked.size() == maxPicksPerCategory)
                break;
            if (story.category() == category && !used.contains(story.article_id())) {
                used.insert(story.article_id());
                picked.append(story);
            }
        }
        // A single pick stays used: it is not shown anywhere in the feed.
        if (picked.size() < 2)
            continue;
        entries.append(FeedEntry::heading(category));
        if (picked.size() == 2) {
            entries.append(FeedEntry::pair(picked[0], picked[1]));
            continue;
        }
        // Three to six picks get here: five give a mosaic of picks 0 to 2, then 3 and 4 as single
        // stories.
        entries.append(FeedEntry::mosaic(picked.mid(0, mosaicSize)));
        for (qsizetype i = mosaicSize; i < picked.size(); ++i)
            entries.append(FeedEntry::story(picked[i]));
    }
}

// Must run after addCategorySections(), as it takes whatever is still unused, such as a category's
// seventh story.
void addLatestSection(QList<FeedEntry>& entries, const QList<NewsArticle>& baseStories, QSet<QString>& used) {
    QList<NewsArticle> rest;
    for (const NewsArticle& story : baseStories) {
        if (!used.contains(story.article_id())) {
            used.insert(story.article_id());
            rest.append(story);
        }
    }
    if (rest.isEmpty())
        return;
    entries.append(FeedEntry::heading(NewsCategory::latest));
    for (qsizetype i = 0; i < rest.size();) {
        // `i` counts stories, not entries. With seven stories, 0 and 1 form a pair, 2 to 5 stand
        // alone, and 6 is due to open a pair but has no partner, so it stands alone too.
        if (i % latestRhythm == 0 && i + 1 < rest.size()) {
            entries.append(FeedEntry::pair(rest[i], rest[i + 1]));
            i += 2;
        } else {
            entries.append(FeedEntry::story(rest[i]));
            ++i;
        }
    }
}

} // namespace

int leadMinWidth(double windowWidth) {
    return windowWidth >= 600 ? 900 : 600;
}

qint64 storyImageWidth(const NewsArticle& story) {
    return story.image_width() ? *story.image_width() : imageWidthHint(story.image_url());
}

QList<FeedEntry> todayEntries(const QList<NewsArticle>& displayStories, const QList<NewsArticle>& baseStories,
                              const QList<NewsEvent>& feedEvents, double windowWidth) {
    if (displayStories.isEmpty())
        return {};
    const NewsArticle& lead = chooseLead(displayStories, leadMinWidth(windowWidth));
    QList<FeedEntry> entries{FeedEntry::lead(leadBlock(displayStories, lead))};
    if (!feedEvents.isEmpty())
        entries.append(FeedEntry::teaser(feedEvents.first()));

    // Only the stories actually shown in the lead block count as used; other display stories can
    // still appear below if the base list holds them.
    QSet<QString> used;
    for (const NewsArticle& story : entries.first().stories)
        used.insert(story.article_id());
    addCategorySections(entries, baseStories, used);
    addLatestSection(entries, baseStories, used);
    return entries;
}

QList<FeedEntry> categoryEntries(const QString& category, const QList<NewsArticle>& baseStories) {
    if (baseStories.isEmpty())
        return {};
    QList<FeedEntry> entries{FeedEntry::heading(category), FeedEntry::story(baseStories.first())};
    qsizetype next = 1;
    // With four stories, 1 to 3 fill the mosaic and nothing remains; with three, stories 1 and 2
    // follow as single entries.
    if (baseStories.size() >= 4) {
        entries.append(FeedEntry::mosaic(baseStories.mid(1, mosaicSize)));
        next = 4;
    }
    for (qsizetype i = next; i < baseStories.size(); ++i)
        entries.append(FeedEntry::story(baseStories[i]));
    return entries;
}

} // namespace halcyra
