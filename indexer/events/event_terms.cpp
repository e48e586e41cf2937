/*
 * Turns a text into the comparable terms that grouping and cue matching work on. ICU cuts the text
 * into pieces; the pieces that are words are collected first, with their original case and whether
 * they open a sentence. Only when all of them are known can the text be judged to be in title case
 * or not, so a second loop then normalises each word, drops function words and sets the name and
 * number marks. The ICU iterator is kept per thread and carries no result from one text to the
 * next.
 */
#include "indexer/events/event_terms.h"

#include <QHash>
#include <QSet>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ubrk.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace halcyra::indexer {
namespace {

// The part of a language tag before the first "-": "zh" for "zh-Hans".
QString primaryLanguage(const QString& language) {
    return language.section(u'-', 0, 0).toLower();
}

QSet<QString> words(std::initializer_list<const char*> list) {
    QSet<QString> out;
    for (const char* word : list)
        out.insert(QString::fromUtf8(word));
    return out;
}

const QHash<QString, QSet<QString>>& functionWords() {
    // Built once, on the first call, and only read afterwards. Lookups are exact and come after
    // normalisation, so an entry has to be written in the form `normalised` produces: case-folded
    // and without apostrophes.
    static const QHash<QString, QSet<QString>> table = {
        {QStringLiteral("en"),
         words({"a",    "an",    "the",   "of",   "to",   "in",    "on",     "at",    "by",  "for", "from",
                "with", "about", "as",    "into", "over", "after", "before", "and",   "or",  "but", "is",
                "are",  "was",   "were",  "be",   "been", "has",   "have",   "had",   "it",  "its", "this",
                "that", "these", "those", "he",   "she",  "they",  "we",     "you",   "his", "her", "their",
                "our",  "your",  "not",   "no",   "will", "would", "can",    "could", "may", "up",  "out",
                "new",  "more",  "than",  "who",  "what", "which", "s"})},
        {QStringLiteral("fr"),
         words({"le",  "la",   "les", "un",  "une",  "des", "de",   "du", "et", "en", "au",
                "aux", "pour", "par", "sur", "dans", "est", "sont", "a",  "l",  "d"})},
        {QStringLiteral("de"),
         words({"der", "die", "das", "den", "dem", "des", "ein", "eine", "und", "in",
                "im",  "zu",  "zum", "mit", "von", "vom", "auf", "für",  "ist", "sind"})},
        {QStringLiteral("es"), words({"el", "la", "los", "las", "un", "una", "de", "del", "y", "en", "a",
                                      "al", "por", "para", "con", "que", "es", "son", "se"})},
        {QStringLiteral("zh"), words({"的", "了", "在", "是", "和", "与", "及", "对", "将", "为", "也",
                                      "都", "这", "那", "一", "个", "有", "被", "从", "于", "等", "其",
                                      "并", "與", "對", "將", "為", "這", "個", "從", "於", "並"})},
        {QStringLiteral("ja"), words({"の", "に", "は", "を", "が", "と", "で", "た", "し", "て", "も", "な",
                                      "する", "した", "から", "まで", "より", "へ", "や"})},
        {QStringLiteral("ko"), words({"및", "등", "그", "이", "그리고", "또", "더", "위해", "대한"})},
        {QStringLiteral("th"),
         words({"ที่",  "และ", "ใน",  "ของ", "การ", "ได้", "เป็น",  "มี",  "ว่า",  "จะ", "ให้", "แล้ว",
                "กับ", "จาก", "โดย", "ไป",  "มา",  "นี้",  "ความ", "ซึ่ง", "หรือ", "ก็",  "อยู่"})},
    };
    return table;
}

// One ICU word iterator per thread, rewound for every text. The root locale's rules already segment
// Chinese, Japanese, Thai, Lao, Khmer and Burmese by dictionary.
icu::BreakIterator* wordIterator() {
    // A break iterator keeps its text and position inside, so threads cannot share one. If ICU
    // fails to make it, the null pointer stays for the life of the thread and eventTerms gives no
    // terms there.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return iterator.get();
}

bool isSentenceEnd(QChar c) {
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u3002' || c == u'\uFF01' || c == u'\uFF1F';
}

// A capitalised first letter marks a name only where the text is written in sentence case: in a title
// where most words are capitalised it tells nothing.
bool isTitleCase(const std::vector<QString>& words) {
    // Only words that begin with a Latin letter are counted, since other scripts and digits say
    // nothing about the case style.
    int letters = 0;
    int capitalised = 0;
    for (const QString& word : words) {
        if (word.isEmpty() || !word.front().isLetter() || word.front().script() != QChar::Script_Latin)
            continue;
        ++letters;
        capitalised += word.front().isUpper() ? 1 : 0;
    }
    // More than two thirds must be capitalised: 3 of 4 gives 9 > 8 and is title case, 2 of 3 gives
    // 6 > 6 and is not. With fewer than three such words there is too little to judge by, and the
    // text passes as sentence case.
    return letters >= 3 && capitalised * 3 > letters * 2;
}

// The order matters: the curly apostrophe becomes a straight one first, so that one test finds
// both forms of the possessive, and the remaining apostrophes go only after that test. The plural
// rule then sees the bare word. `language` is the primary part of the tag, as "en-GB" would not
// match here.
QString normalised(const QString& word, const QString& language) {
    QString out = word.toCaseFolded();
    out.replace(u'\u2019', u'\'');
    if (out.endsWith(QLatin1String("'s")))
        out.chop(2);
    out.remove(u'\'');
    // For example "companies" becomes "company", "ties" is too short for the "ies" rule and
    // becomes "tie", and "crisis", "virus" and "congress" keep their ending. Words of up to three
    // letters, such as "gas", are left whole.
    if (language == QLatin1String("en") && out.size() > 3 && out.back() == u's') {
        if (out.endsWith(QLatin1String("ies")) && out.size() > 4)
            out = out.chopped(3) + u'y';
        else if (!out.endsWith(QLatin1String("ss")) && !out.endsWith(QLatin1String("us")) &&
                 !out.endsWith(QLatin1String("is")))
            out.chop(1);
    }
    return out;
}

} // namespace

// A language without a table has no function words, so nothing is filtered for it.
bool isFunctionWord(const QString& word, const QString& language) {
    const auto found = functionWords().constFind(primaryLanguage(language));
    return found != functionWords().constEnd() && found->contains(word);
}

std::vector<EventTerm> eventTerms(const QString& text, const QString& language) {
    icu::BreakIterator* iterator = wordIterator();
    if (!iterator || text.isEmpty())
        return {};
    // ICU and QString both count in UTF-16 units, so the boundaries found here can be used as
    // offsets into `text` directly. The string has to stay alive and unchanged while the iterator
    // walks over it.
    const icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    iterator->setText(unicode);

    struct Word {
        QString text;
        bool number = false;
        bool sentenceStart = false;
    };
    std::vector<Word> found;
    bool sentenceStart = true;
    int32_t start = iterator->first();
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE;
         start = end, end = iterator->next()) {
        const QString piece = text.mid(start, end - start);
        const int32_t status = iterator->getRuleStatus();
        // The rule status describes the piece that ends at the current boundary; this range holds
        // spaces and punctuation. A number such as "3.5" comes out as one piece, so its point does
        // not reach the sentence test.
        if (status >= UBRK_WORD_NONE && status < UBRK_WORD_NONE_LIMIT) {
            // A colon counts as a sentence start too, because the word after it is often
            // capitalised without being a name.
            if (std::any_of(piece.begin(), piece.end(), isSentenceEnd) || piece.contains(u':'))
                sentenceStart = true;
            continue;
        }
        found.push_back(
            {piece, status >= UBRK_WORD_NUMBER && status < UBRK_WORD_NUMBER_LIMIT, sentenceStart});
        sentenceStart = false;
    }

    std::vector<QString> raw;
    raw.reserve(found.size());
    for (const Word& word : found)
        raw.push_back(word.text);
    // Judged on all words, function words included, because the small words left in lower case are
    // part of what tells the two styles apart.
    const bool titleCase = isTitleCase(raw);
    const QString primary = primaryLanguage(language);

    std::vector<EventTerm> terms;
    terms.reserve(found.size());
    for (const Word& word : found) {
        const QString term = normalised(word.text, primary);
        if (term.isEmpty() || isFunctionWord(term, primary))
            continue;
        // Case is read from the original word, as the term has been folded. The first word of a
        // sentence is not marked even if it is a name, since its capital proves nothing.
        const bool capitalised = word.text.front().isUpper();
        terms.push_back({term, capitalised && !titleCase && !word.sentenceStart, word.number});
    }
    return terms;
}

} // namespace halcyra::indexer
