#pragma once

// Rules of the story header and the type of the reader: which summary is worth showing, how large the
// title is and where the serif face is used.

#include "editorial_layout/editorial_template.h"

#include <QString>
#include <QStringList>

namespace halcyra {

// True when the summary says something the article text does not begin with: false for an empty
// summary, and for one whose first 72 characters (compared trimmed and lower-cased) open the text.
bool hasDistinctSummary(const QString& summary, const QString& resultText);

// The title's font size: 30, or in the templates hero, magazine, photo and longform on a wide reader
// 34 (40 when it fills the window in focus mode).
int readerTitleSize(EditorialTemplate layout, bool wide, bool focusMode);

// The serif face is for readers whose UI language (an app locale code or a locale name) is English,
// French or German only: the title in the templates hero, magazine, photo and longform, and the
// article text in magazine and longform.
bool serifTitle(const QString& uiLanguage, EditorialTemplate layout);
bool serifText(const QString& uiLanguage, EditorialTemplate layout);

// The serif family to ask for: Georgia where it is installed, else Noto Serif (Georgia is rarely
// present on Linux; Noto Serif is a book face of similar colour and covers Latin fully).
QString readerSerifFamily();

// The font families of reader text in `textLanguage` (the story's, or its translation's) shown in the
// UI language `uiLanguage`: the text language's own families lead, so that Latin text keeps its Latin
// punctuation and Han text the glyph forms of its language; the UI language's follow for whatever
// else the text holds; the serif family leads them all when `serif` holds.
QStringList readerFontFamilies(const QString& uiLanguage, const QString& textLanguage, bool serif);

// The label of the link to the publisher's page: `originalStoryText` and the publisher's name joined
// by " · ", or the text alone when the story names no publisher.
QString originalLinkLabel(const QString& originalStoryText, const QString& publisherName);

} // namespace halcyra
