#pragma once

// Every constant, selector and pattern of readable-content extraction, in one place. The extraction
// pipeline (extract_html.cpp) reads only from here.

namespace halcyra::extraction_rules {

// Page furniture removed before scoring: each match goes with its whole subtree.
inline constexpr char removalSelector[] =
    "script,style,noscript,nav,aside,footer,header,form,iframe,button,[role=\"navigation\"],"
    "[role=\"complementary\"],[class*=\"advert\"],[class*=\"promo\"],[class*=\"social\"],[class*=\"related\"]"
    ","
    "[class*=\"newsletter\"],[class*=\"cookie\"],[class*=\"popup\"],[class*=\"comment\"],[id*=\"comment\"],"
    "[class*=\"share\"],[class*=\"subscribe\"],[class*=\"recommend\"]";

// Elements that may hold the article body.
inline constexpr char candidateSelector[] =
    "article,main,[itemprop=\"articleBody\"],[role=\"main\"],div,section";

// A section matching none of these below it is a leaf section.
inline constexpr char leafSectionTestSelector[] = "section,p,h1,h2,h3,h4,blockquote,li,table,figure,img";
inline constexpr char paragraphSectionTestSelector[] = "section,p,blockquote,li,table,figure";

// Page metadata (each selector names meta elements only).
inline constexpr char leadImageSelector[] = "meta[property=\"og:image\"],meta[name=\"og:image\"]";
inline constexpr char twitterImageSelector[] =
    "meta[property=\"twitter:image\"],meta[name=\"twitter:image\"]";
inline constexpr char descriptionSelector[] = "meta[property=\"description\"],meta[name=\"description\"]";
inline constexpr char authorSelector[] = "meta[property=\"author\"],meta[name=\"author\"]";

// Patterns over the lower-cased "class id" text of an element.
inline constexpr char negativePattern[] = "list|feed|sidebar|menu|nav|footer|comment";
inline constexpr char bodyPattern[] =
    "article[-_]?body|article[-_]?content|post[-_]?content|story[-_]?body|entry[-_]?content";
// Case-insensitive, over the class attribute of a p.
inline constexpr char captionClassPattern[] = "(?:^|[-_ ])(?:image[-_]?desc|caption)(?:$|[-_ ])";
// Case-insensitive, over the paragraph that follows an image's parent.
inline constexpr char photoCreditPattern[] = "摄|供图|图片来源|图源|Photo|Credit|Courtesy";

// Candidate score.
inline constexpr int scoredTextMinLength = 25; // paragraph texts of at most 24 characters do not count
inline constexpr int scoredTextCap = 15000;
inline constexpr double paragraphBonus = 60;
inline constexpr double maxLinkDensity = 0.9;
inline constexpr double semanticFactor = 1.5;
inline constexpr double negativeFactor = 0.2;
inline constexpr double nestedArticlePenalty = 0.5;

// Acceptance: {semantic best element, any other}.
inline constexpr double minBestScore[2] = {120, 250};
inline constexpr int minParagraphBlocks[2] = {1, 2};
inline constexpr int minTextLength[2] = {60, 120};

// Walking the best element.
inline constexpr int maxImages = 20;
inline constexpr int minParagraphLength = 18;
inline constexpr int minSectionSpanLength = 18;
inline constexpr int minDivSpanLength = 40;
inline constexpr int maxCaptionLength = 180;
inline constexpr int maxCreditLength = 160;

// Publisher override. ScienceNet (news.sciencenet.cn), a science-news site, keeps the whole article
// in the element #content1 inside a table layout whose link-heavy cells otherwise outscore it; when
// that element holds real paragraphs it is the body, whatever the scores say.
inline constexpr char overrideHost[] = "news.sciencenet.cn";
inline constexpr char overrideSelector[] = "#content1";
inline constexpr int overrideMinParagraphLength = 25; // longer than 24 characters
inline constexpr int overrideMinParagraphs = 2;
inline constexpr double overrideScore = 250;

} // namespace halcyra::extraction_rules
