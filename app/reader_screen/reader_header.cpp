/*
 * Decides the type and wording around a story: whether its summary is shown, the title size, where
 * serif applies, the order of font families and the label of the original link. The functions keep
 * no state apart from the serif family, which is looked up once.
 */
#include "reader_screen/reader_header.h"

#include "main/ui_font.h"

#include <QFontDatabase>
#include <QLocale>

namespace halcyra {

namespace {

constexpr qsizetype summaryPrefixLength = 72;

bool isFeatureTemplate(EditorialTemplate layout) {
    return layout == EditorialTemplate::hero || layout == EditorialTemplate::magazine ||
           layout == EditorialTemplate::photo || layout == EditorialTemplate::longform;
}

// The language part of the locale, in its current ISO form (QLocale maps deprecated codes such as
// "iw" or "in" to the codes that replaced them).
bool serifLanguage(const QString& uiLanguage) {
    const QLocale locale(uiLanguage);
    // QLocale falls back to the C locale for a name it does not know, so such a language gets no
    // serif. A full name such as "de_AT" still counts as German.
    if (locale.language() == QLocale::C)
        return false;
    const QString language = QLocale::languageToCode(locale.language());
    return language == u"en" || language == u"fr" || language == u"de";
}

} // namespace

bool hasDistinctSummary(const QString& summary, const QString& resultText) {
    const QString lead = summary.trimmed().toLower();
    if (lead.isEmpty())
        return false;
    // A summary of 100 characters that departs from the text at the 80th still counts as a repeat,
    // because 72 are compared; a shorter one is compared whole.
    return !resultText.trimmed().toLower().startsWith(lead.left(summaryPrefixLength));
}

int readerTitleSize(EditorialTemplate layout, bool wide, bool focusMode) {
    if (!wide || !isFeatureTemplate(layout))
        return 30;
    return focusMode ? 40 : 34;
}

bool serifTitle(const QString& uiLanguage, EditorialTemplate layout) {
    return isFeatureTemplate(layout) && serifLanguage(uiLanguage);
}

bool serifText(const QString& uiLanguage, EditorialTemplate layout) {
    return (layout == EditorialTemplate::magazine || layout == EditorialTemplate::longform) &&
           serifLanguage(uiLanguage);
}

QString readerSerifFamily() {
    // Looked up on the first call and kept, so a font installed later is not noticed until a
    // restart.
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("Georgia"))
                                      ? QStringLiteral("Georgia")
                                      : QStringLiteral("Noto Serif");
    return family;
}

QStringList readerFontFamilies(const QString& uiLanguage, const QString& textLanguage, bool serif) {
    QStringList families;
    if (serif)
        families.append(readerSerifFamily());
    for (const QString& language : {textLanguage, uiLanguage}) {
        for (const QString& family : uiFontFamilies(language)) {
            // The first mention keeps its place: a family both languages share stays at the text
            // language's rank.
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
}

QString originalLinkLabel(const QString& originalStoryText, const QString& publisherName) {
    if (publisherName.isEmpty())
        return originalStoryText;
    return originalStoryText + QStringLiteral(" \u00B7 ") + publisherName;
}

} // namespace halcyra
