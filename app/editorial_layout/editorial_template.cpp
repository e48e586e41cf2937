/*
 * Settles a story's template through a chain of tests in which the first match wins, so the order
 * of the tests is their priority. A text of longform length is decided before the image or the
 * category counts, and classic is what remains when no test matches.
 */
#include "editorial_layout/editorial_template.h"

#include <QStringList>

namespace halcyra {

namespace {

constexpr qsizetype longformLength = 3800;
constexpr qsizetype magazineLength = 1700;
constexpr qsizetype compactBelowLength = 850;
constexpr double photoRatioBelow = 1.8;

bool inCategories(const NewsArticle& story, std::initializer_list<const char*> categories) {
    for (const char* category : categories) {
        if (story.category() == QLatin1String(category))
            return true;
    }
    return false;
}

} // namespace

int editorialMinWidth(double availableWidth) {
    return availableWidth >= 600 ? 900 : 600;
}

EditorialTemplate editorialTemplate(const NewsArticle& story, qsizetype textLength,
                                    const std::optional<QSize>& imageSize, int minWidth) {
    const int minHeight = minWidth >= 900 ? 500 : 350;
    const bool largeImage = imageSize && imageSize->width() >= minWidth && imageSize->height() >= minHeight;

    if (textLength >= longformLength)
        return EditorialTemplate::longform;
    // The cast keeps the fraction: 1600x900 gives 1.78 and passes, 1920x1000 gives 1.92 and goes
    // on to the later tests. largeImage has already ruled out an absent image and a zero height.
    if (largeImage && inCategories(story, {"science", "sports", "culture"}) &&
        double(imageSize->width()) / imageSize->height() < photoRatioBelow)
        return EditorialTemplate::photo;
    if (textLength >= magazineLength && inCategories(story, {"culture", "science", "society"}))
        return EditorialTemplate::magazine;
    if (largeImage && inCategories(story, {"top", "world", "technology", "business"}))
        return EditorialTemplate::hero;
    // A world story of 2000 units without an image ends here as compact, despite its length.
    if (textLength < compactBelowLength || !imageSize)
        return EditorialTemplate::compact;
    return EditorialTemplate::classic;
}

} // namespace halcyra
