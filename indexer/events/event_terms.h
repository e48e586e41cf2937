#pragma once

// The words of a report as event grouping compares them. The text is split into words by ICU's word
// breaking, so Chinese, Japanese and Thai (written without spaces) come out as dictionary words like any
// other language. Each word is case-folded; Latin possessives ("Kremlin's") lose their ending and, for
// English, a plural "s" is dropped, so that the forms of one name meet. Punctuation, spaces and the most
// common function words of a few languages are left out. A word that starts with a capital letter inside
// a sentence written in sentence case is marked as a name; a word of digits is marked as a number.
//
// Never throws; text ICU cannot split yields no words.

#include <QString>

#include <vector>

namespace halcyra::indexer {

struct EventTerm {
    QString text;
    bool name = false;
    bool number = false;

    bool operator==(const EventTerm&) const = default;
};

std::vector<EventTerm> eventTerms(const QString& text, const QString& language);

// Whether the case-folded word is a function word of the language (English, Chinese, Japanese, Korean,
// Thai, French, German, Spanish).
bool isFunctionWord(const QString& word, const QString& language);

} // namespace halcyra::indexer
