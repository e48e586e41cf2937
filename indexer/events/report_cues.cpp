/*
 * Labels reports and moments by fixed rules. isReaction and isAnalysis each hold their own cue
 * lists and share hasCue, which looks for fragments in the raw text and for whole words among its
 * terms. The two moment functions work on plain counts and positions that the caller has gathered,
 * and their tests run in order of precedence.
 */
#include "indexer/events/report_cues.h"

#include "indexer/events/event_terms.h"

#include <QStringList>

#include <algorithm>

namespace halcyra::indexer {
namespace {

struct Cues {
    QStringList words;     // whole words, case-folded
    QStringList fragments; // found anywhere in the text
};

QStringList list(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

// Fragments are compared with the text as it stands, without case folding. They are tried first,
// which spares splitting the text when one is found.
bool hasCue(const QString& text, const QString& language, const Cues& cues) {
    if (std::any_of(cues.fragments.begin(), cues.fragments.end(),
                    [&](const QString& fragment) { return text.contains(fragment); }))
        return true;
    const std::vector<EventTerm> terms = eventTerms(text, language);
    return std::any_of(terms.begin(), terms.end(),
                       [&](const EventTerm& term) { return cues.words.contains(term.text); });
}

} // namespace

bool isReaction(const QString& text, const QString& language) {
    // The words as eventTerms gives them: English plurals and third persons lose their "s".
    static const Cues cues{
        list({"statement",   "respond",  "response", "reaction",  "react",    "say",      "said",
              "says",        "deny",     "condemn",  "welcome",   "reply",    "réagit",   "réaction",
              "déclaration", "reagiert", "reaktion", "erklärung", "responde", "reacción", "declaración"}),
        list({"回应", "回應", "声明", "聲明", "表示", "反应", "反應", "コメント", "反応", "談話", "반응",
              "성명", "입장", "ตอบโต้", "แถลง", "ชี้แจง", "เผยว่า"})};
    return hasCue(text, language, cues);
}

// Whole-word cues must be in the form eventTerms leaves: the English plural "analyses" arrives as
// "analyse", which is listed. A cue must also stay out of the function words of its language;
// adding "why" there would silence it here.
bool isAnalysis(const QString& text, const QString& language) {
    static const Cues cues{
        list({"analysis", "opinion", "explainer", "explained", "why", "commentary", "editorial", "column",
              "analyse", "analyze", "tribune", "kommentar", "análisis", "opinión"}),
        list({"分析", "评论", "評論", "解读", "解讀", "社论", "社論", "解説", "論説", "분석", "해설", "사설",
              "วิเคราะห์", "บทความ"})};
    return hasCue(text, language, cues);
}

// With four moments, index 0 is first_report, 3 is latest_status, and only 1 and 2 look at
// `reaction`. The single moment is tested first, because it would otherwise pass as the first of
// several.
QString momentPhase(int index, int count, bool reaction) {
    if (count <= 1)
        return event_phase::firstAndLatest;
    if (index == 0)
        return event_phase::firstReport;
    if (index == count - 1)
        return event_phase::latestStatus;
    return reaction ? event_phase::responseReport : event_phase::development;
}

QString momentClassification(bool anyOfficial, int analyses, int reports) {
    if (anyOfficial)
        return event_classification::officialRelease;
    // A strict majority is needed: 2 of 3 gives 4 > 3, while 1 of 2 gives 2 > 2 and stays a media
    // report.
    if (reports > 0 && analyses * 2 > reports)
        return event_classification::analysis;
    return event_classification::mediaReport;
}

} // namespace halcyra::indexer
