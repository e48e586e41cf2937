/*
 * Checks which blocks, images and metadata the extractor takes from a page, and when it gives no
 * result. Small builders assemble markup from filler text of a known letter and length; extract()
 * wraps it in a page and runs extractHtml, and describe() turns the result into short lines that
 * are compared with a table row. The Extraction rows follow the extractor's stages: choosing the
 * body element, walking it into blocks, and pairing images with captions. Later tests pass whole
 * pages to extractHtml, or call absolute() and semanticBody() directly. Many rows come in pairs on
 * either side of a limit, so changing a limit in the extractor should fail exactly one of the two.
 */
#include "reader_extraction/css_selector.h"
#include "reader_extraction/extract_html.h"
#include "reader_extraction/html_document.h"
#include "reader_test_support.h"

#include <gtest/gtest.h>

namespace halcyra::testing {
namespace {

// The story sits in a subfolder so that the two kinds of relative reference resolve differently:
// pic.jpg becomes /world/pic.jpg, while /c.jpg becomes /c.jpg at the root of the host.
const QString pageUrl = QStringLiteral("https://news.example/world/story.html");
// Passed to every extraction here, because a heading or paragraph that repeats it is expected to
// be dropped. Test text must not equal it unless that is the point of the row.
const QString title = QStringLiteral("The Headline");

// The body goes inside the page that page() builds, so a row states just the markup under test.
// Tests that need their own html or body attributes call extractHtml themselves.
std::optional<ReaderResult> extract(const QString& body, const QString& head = QString(),
                                    const QString& url = pageUrl) {
    return extractHtml(page(body, head), url, title);
}

using Lines = std::vector<std::string>;
// What describe() gives for an empty optional. A row expecting this says that the page was
// refused, which differs from a result holding no blocks.
const Lines nothing{"(nothing)"};

// One page body and the blocks it should give, in document order. Filler text is written as its
// first letter and its length, so "paragraph a100" is 100 characters starting with a; short texts
// are written out. An image line ends with its caption in brackets: [-] where an image outside a
// figure found none, [] for a figure without a figcaption.
struct PageCase {
    const char* name;
    QString body;
    Lines expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageCase. Without it a failure would show the row as raw bytes instead of its name.
void PrintTo(const PageCase& row, std::ostream* os) {
    *os << row.name;
}

// Shared by the Choice, Walk and Images suites below, which differ in their rows but run the same
// single check.
class Extraction : public ::testing::TestWithParam<PageCase> {};

// Comparing whole lists of lines catches an extra, missing or reordered block as well as a wrong
// one.
TEST_P(Extraction, GivesTheExpectedBlocks) {
    EXPECT_EQ(describe(extract(GetParam().body)), GetParam().expected);
}

// --- choosing the body element ---

const QString sidebarOfLinks = [] {
    // Ten paragraphs of 30 characters make 300 characters of text, and all of it is link text.
    // That leaves the list with almost no score although it is as long as a short story.
    QString links;
    for (int i = 0; i < 10; ++i)
        links += QStringLiteral("<p><a href=\"/x%1\">").arg(i) + filler(30, QLatin1Char('l')) +
                 QStringLiteral("</a></p>");
    return QStringLiteral("<div id=\"links\">") + links + QStringLiteral("</div>");
}();

// 320 × (1 − A ÷ 201) for two 100-character paragraphs and A characters of link text.
QString plainWithLink(int linkLength) {
    // The link stands outside the paragraphs, so its length changes the link density without
    // adding paragraph text. With 43 characters the score is 320 × 158 ÷ 201 = 251.5, with 44 it
    // is 320 × 157 ÷ 201 = 249.95; the pass mark for a plain container lies between the two.
    return QStringLiteral("<div>") + para(100, QLatin1Char('a')) + para(100, QLatin1Char('b')) +
           QStringLiteral("<a href=\"/more\">") + filler(linkLength, QLatin1Char('z')) +
           QStringLiteral("</a></div>");
}

// 160 × 1.5 × (1 − A ÷ 101) for one 100-character paragraph in a semantic element.
QString semanticWithLink(int linkLength) {
    // The class makes the div semantic, which brings the factor 1.5 and a lower pass mark. With 50
    // link characters the score is 240 × 51 ÷ 101 = 121.2, with 51 it is 240 × 50 ÷ 101 = 118.8,
    // and the mark lies between them.
    return QStringLiteral("<div class=\"article-body\">") + para(100, QLatin1Char('a')) +
           QStringLiteral("<a href=\"/more\">") + filler(linkLength, QLatin1Char('z')) +
           QStringLiteral("</a></div>");
}

// Some rows fail for one reason only. A 24-character paragraph is long enough to become a block,
// so that page is refused by the scoring, not by the walk. In the equal-score row the heading
// shows that the outer div was kept. In the 15000 row, 10200 × 1.5 = 15300 loses to 20000
// characters unless the length is capped. In the 60 and 120 rows the paragraph inside the figure
// raises the score but gives no block, leaving 49 + 49 = 98 characters: enough for a semantic
// element, too few for a plain one.
INSTANTIATE_TEST_SUITE_P(
    Choice, Extraction,
    ::testing::Values(
        PageCase{"article beats a sidebar of links",
                 sidebarOfLinks + "<article>" + para(200, 'a') + para(200, 'b') + para(200, 'c') +
                     "</article>",
                 {"paragraph a200", "paragraph b200", "paragraph c200"}},
        PageCase{"removed furniture never reaches the walk",
                 "<div class=\"story\">" + para(150, 'a') + para(150, 'b') + "<div class=\"comment-list\">" +
                     para(300, 'c') + "</div></div>",
                 {"paragraph a150", "paragraph b150"}},
        PageCase{"a negative class scores a fifth",
                 "<div class=\"post-navigation\">" + para(300, 'a') + para(300, 'b') +
                     "</div><div class=\"story\">" + para(150, 'c') + para(150, 'd') + "</div>",
                 {"paragraph c150", "paragraph d150"}},
        PageCase{"the same container without it wins",
                 "<div class=\"post-pager\">" + para(300, 'a') + para(300, 'b') +
                     "</div><div class=\"story\">" + para(150, 'c') + para(150, 'd') + "</div>",
                 {"paragraph a300", "paragraph b300"}},
        PageCase{"one paragraph is not enough for a plain container",
                 "<div class=\"plain\">" + para(70) + "</div>", nothing},
        PageCase{"one paragraph is enough for a semantic container",
                 "<div class=\"article-body\">" + para(70) + "</div>",
                 {"paragraph a70"}},
        PageCase{"texts of 24 characters do not count", "<div>" + para(24, 'a') + para(230, 'b') + "</div>",
                 nothing},
        PageCase{"texts of 25 characters count",
                 "<div>" + para(25, 'a') + para(225, 'b') + "</div>",
                 {"paragraph a25", "paragraph b225"}},
        PageCase{"leaf sections count as paragraph texts",
                 "<div><section>" + filler(150, 's') + "</section><section>" + filler(150, 't') +
                     "</section></div>",
                 {"paragraph s150", "paragraph t150"}},
        PageCase{"on equal scores the earlier candidate stays",
                 "<div id=\"outer\"><h2>Section title</h2><div id=\"inner\">" + para(100, 'a') +
                     para(100, 'b') + "</div></div>",
                 {"heading Section title", "paragraph a100", "paragraph b100"}},
        PageCase{"link density at 43 characters still passes",
                 plainWithLink(43),
                 {"paragraph a100", "paragraph b100"}},
        PageCase{"link density at 44 characters fails", plainWithLink(44), nothing},
        PageCase{"semantic threshold passes at 50 link characters", semanticWithLink(50), {"paragraph a100"}},
        PageCase{"semantic threshold fails at 51 link characters", semanticWithLink(51), nothing},
        PageCase{"nested articles lower a container's score",
                 "<div id=\"outer\"><article>" + para(400, 'a') + "</article>" + para(400, 'b') + "</div>",
                 {"paragraph a400"}},
        PageCase{"text length counts up to 15000 characters",
                 "<div id=\"big\">" + para(10000, 'a') + para(10000, 'b') +
                     "</div><div class=\"article-body\">" + para(5100, 'c') + para(5100, 'd') + "</div>",
                 {"paragraph c5100", "paragraph d5100"}},
        PageCase{"semantic best needs 60 characters of text",
                 "<div class=\"article-body\">" + para(49, 'a') + para(49, 'b') +
                     "<figure><img src=\"/f.jpg\">" + para(200, 'c') + "</figure></div>",
                 {"paragraph a49", "paragraph b49", "image https://news.example/f.jpg []"}},
        PageCase{"plain best needs 120 characters of text",
                 "<div class=\"plain\">" + para(49, 'a') + para(49, 'b') + "<figure><img src=\"/f.jpg\">" +
                     para(200, 'c') + "</figure></div>",
                 nothing},
        PageCase{"plain best needs two paragraph blocks",
                 "<div>" + para(300, 'a') + "<blockquote>" + para(300, 'b') + "</blockquote></div>", nothing},
        PageCase{"semantic best needs one paragraph block",
                 "<div class=\"article-body\">" + para(300, 'a') + "<blockquote>" + para(300, 'b') +
                     "</blockquote></div>",
                 {"paragraph a300", "quote b300"}},
        PageCase{"nothing to score", "<p>" + filler(500) + "</p>", nothing}));

// --- walking the body ---

QString article(const QString& inner) {
    // The leading paragraph makes the article readable by itself: 160 × 1.5 = 240 is well above
    // the semantic pass mark, whatever the inner markup adds. That is why the expected lists of
    // these rows start with "paragraph a100", and why a row can expect its inner markup to vanish
    // while still getting a result.
    return QStringLiteral("<article>") + para(100, QLatin1Char('a')) + inner + QStringLiteral("</article>");
}

// Real wording instead of filler, since a line is taken as a credit for the words in it. The mix
// of scripts also checks that such text reaches the caption unchanged.
const QString credit = QStringLiteral("新华社记者 李明 供图 Xinhua News Agency");
// Starts with a credit word but is too long to be a caption: 6 + 155 = 161 characters. Starting
// the filler with the same capital letter is harmless, because the expected line shows the first
// letter of the whole text.
const QString longCredit = QStringLiteral("Photo ") + filler(155, QLatin1Char('P'));

// Minimum lengths depend on the element: 18 characters for a paragraph, a leaf section or a span
// in a section, but 40 for a span in a div. Whitespace is collapsed before texts are measured or
// compared, so the title split over two lines is still recognised, and the quote has 30 + 1 + 30 =
// 61 characters. The words directly inside h5 are lost while its paragraph is kept. The newlines
// between the cells of the data table are what separate the words in its block.
INSTANTIATE_TEST_SUITE_P(
    Walk, Extraction,
    ::testing::Values(
        PageCase{"text blocks by tag",
                 article("<h1>One</h1><h2>Two</h2><h3>Abc</h3><h4>Four</h4><blockquote>\n" + para(30, 'q') +
                         "\n" + para(30, 'r') +
                         "\n</blockquote><ul><li>First item</li><li>Second item</li></ul>"),
                 {"paragraph a100", "heading One", "heading Two", "heading Abc", "heading Four", "quote q61",
                  "list First item", "list Second item"}},
        PageCase{"short paragraphs, the title and h5",
                 article(para(17, 'q') + para(18, 'r') + "<p>  The \n Headline </p><h5>Five <p>" +
                         filler(30, 'f') + "</p></h5>"),
                 {"paragraph a100", "paragraph r18", "paragraph f30"}},
        PageCase{"a heading that repeats the title is dropped too",
                 article("<h1>The Headline</h1>"),
                 {"paragraph a100"}},
        PageCase{"leaf section of 18 characters",
                 article("<section>" + filler(18, 's') + "</section>"),
                 {"paragraph a100", "paragraph s18"}},
        PageCase{"leaf section of 17 characters",
                 article("<section>" + filler(17, 's') + "</section>"),
                 {"paragraph a100"}},
        PageCase{"span of 40 characters in a div",
                 article("<div><span>" + filler(40, 's') + "</span></div>"),
                 {"paragraph a100", "paragraph s40"}},
        PageCase{"span of 39 characters in a div",
                 article("<div><span>" + filler(39, 's') + "</span></div>"),
                 {"paragraph a100"}},
        PageCase{"span of 18 characters in a section",
                 article("<section>" + para(30, 'p') + "<span>" + filler(18, 's') + "</span></section>"),
                 {"paragraph a100", "paragraph p30", "paragraph s18"}},
        PageCase{"span of 17 characters in a section",
                 article("<section>" + para(30, 'p') + "<span>" + filler(17, 's') + "</span></section>"),
                 {"paragraph a100", "paragraph p30"}},
        PageCase{"span with a child element is not bare",
                 article("<div><span>" + filler(60, 's') + "<b>bold</b></span></div>"),
                 {"paragraph a100"}},
        PageCase{"text directly inside a div is lost",
                 "<div class=\"article-body\">Loose text that sits right in the div." + para(100, 'a') +
                     "More loose text.</div>",
                 {"paragraph a100"}},
        PageCase{"layout table is walked",
                 article("<table><tr><td>" + para(40, 'b') + "</td></tr><tr><td>" + para(40, 'c') +
                         "</td></tr></table>"),
                 {"paragraph a100", "paragraph b40", "paragraph c40"}},
        PageCase{
            "data table is one block",
            article("<table>\n<tr><th>Name</th>\n<th>Score</th></tr>\n<tr><td>Ann</td>\n<td>12</td></tr>\n"
                    "</table>"),
            {"paragraph a100", "table Name Score Ann 12"}}));

// A caption can come from the text beside the image, a following credit line, a figcaption or a
// paragraph with a caption class. Text that is refused as a caption is then treated like other
// text: the 161-character credit becomes a paragraph, while the 12 characters of "Caption here"
// are too short for one and disappear. For the address, the first attribute present in the order
// data-original, data-src, src decides, even if it is empty, so an empty data-original gives no
// image.
INSTANTIATE_TEST_SUITE_P(
    Images, Extraction,
    ::testing::Values(
        PageCase{"paragraph with an image and a short credit",
                 article("<p><img src=\"/p1.jpg\">By Jane Smith.</p>"),
                 {"paragraph a100", "image https://news.example/p1.jpg [By Jane Smith.]"}},
        PageCase{"paragraph with an image and long text takes the following credit",
                 article("<p><img src=\"/p1.jpg\">" + filler(400, 'l') + "</p><p>Credit: Agency</p>" +
                         para(30, 'b')),
                 {"paragraph a100", "image https://news.example/p1.jpg [Credit: Agency]", "paragraph l400",
                  "paragraph b30"}},
        PageCase{"image in a div takes the credit line after it",
                 article("<div><img src=\"pic.jpg\"></div><p>" + credit + "</p>" + para(30, 'b')),
                 {"paragraph a100", "image https://news.example/world/pic.jpg [" + credit.toStdString() + "]",
                  "paragraph b30"}},
        PageCase{"a credit line of 161 characters is not a caption",
                 article("<div><img src=\"pic.jpg\"></div><p>" + longCredit + "</p>"),
                 {"paragraph a100", "image https://news.example/world/pic.jpg [-]", "paragraph P161"}},
        PageCase{"a paragraph without a credit word is not a caption",
                 article("<div><img src=\"pic.jpg\"></div>" + para(30, 'b')),
                 {"paragraph a100", "image https://news.example/world/pic.jpg [-]", "paragraph b30"}},
        PageCase{"figcaption after an image replaces its caption",
                 article("<div><img src=\"/c.jpg\"><figcaption>Caption text</figcaption></div>"),
                 {"paragraph a100", "image https://news.example/c.jpg [Caption text]"}},
        PageCase{"figcaption of 181 characters does not",
                 article("<div><img src=\"/c.jpg\"><figcaption>" + filler(181, 'c') + "</figcaption></div>"),
                 {"paragraph a100", "image https://news.example/c.jpg [-]"}},
        PageCase{"figcaption without an image before it",
                 article("<figcaption>Caption text</figcaption>"),
                 {"paragraph a100"}},
        PageCase{"caption-class paragraph replaces the caption",
                 article("<div><img src=\"/c.jpg\"></div><p class=\"wp-caption-text\">Caption here</p>"),
                 {"paragraph a100", "image https://news.example/c.jpg [Caption here]"}},
        PageCase{"caption class is case-insensitive",
                 article("<div><img src=\"/c.jpg\"></div><p class=\"Image_Desc\">Caption here</p>"),
                 {"paragraph a100", "image https://news.example/c.jpg [Caption here]"}},
        PageCase{"caption class needs a word boundary",
                 article("<div><img src=\"/c.jpg\"></div><p class=\"captions\">Caption here</p>"),
                 {"paragraph a100", "image https://news.example/c.jpg [-]"}},
        PageCase{"figure with its caption",
                 article("<figure><img src=\"/f.jpg\"><figcaption> A \n caption </figcaption></figure>"),
                 {"paragraph a100", "image https://news.example/f.jpg [A caption]"}},
        PageCase{"figure without an image",
                 article("<figure><figcaption>x</figcaption></figure>"),
                 {"paragraph a100"}},
        PageCase{"data-src before src",
                 article("<img data-src=\"/a.jpg\" src=\"/placeholder.gif\">"),
                 {"paragraph a100", "image https://news.example/a.jpg [-]"}},
        PageCase{"data-original before data-src",
                 article("<img data-original=\"/o.jpg\" data-src=\"/a.jpg\" src=\"/s.gif\">"),
                 {"paragraph a100", "image https://news.example/o.jpg [-]"}},
        PageCase{"an empty data-original hides the src",
                 article("<img data-original=\"\" src=\"/b.jpg\">"),
                 {"paragraph a100"}},
        PageCase{"an image reference that cannot be parsed yields no image",
                 article("<img src=\"http://cdn.example:port/x.jpg\">" + para(30, 'b')),
                 {"paragraph a100", "paragraph b30"}},
        PageCase{"a data URL yields no image",
                 article("<img src=\"data:image/png;base64,AAAA\">"),
                 {"paragraph a100"}}));

// One figure more than the limit, numbered from 1 so that the address of an image tells its
// position.
TEST(ExtractHtml, ListsAtMostTwentyImages) {
    QString figures;
    for (int i = 1; i <= 21; ++i)
        figures += QStringLiteral("<figure><img src=\"/i%1.jpg\"></figure>").arg(i);
    const auto result = extract(article(figures));
    // The assertion stops the test here if there is no result; the lines below dereference it.
    ASSERT_TRUE(result);
    // Has to be an assertion as well, because last() must not be called on an empty list.
    ASSERT_EQ(result->images.size(), 20);
    // Image 20 at the end shows that the surplus image is cut from the end and the earlier ones
    // keep their places.
    EXPECT_EQ(result->images.last(), QStringLiteral("https://news.example/i20.jpg"));
    // The limit holds for the blocks too: a figure past it leaves no image block that the list of
    // images would lack.
    EXPECT_EQ(std::count_if(result->blocks.begin(), result->blocks.end(),
                            [](const ReaderBlock& block) { return block.isImage(); }),
              20);
}

// The figure contributes its address to the images but neither its address nor its caption to the
// text.
TEST(ExtractHtml, TextJoinsNonImageBlocks) {
    const auto result = extract(
        article("<figure><img src=\"/f.jpg\"><figcaption>cap</figcaption></figure><h2>Sub</h2><p>Split "
                "across<br>a line break</p>"));
    ASSERT_TRUE(result);
    // Blocks are joined by a blank line. A br adds no space, so "across" and "a" run together;
    // this line records that behaviour.
    EXPECT_EQ(result->text, filler(100) + QStringLiteral("\n\nSub\n\nSplit acrossa line break"));
    EXPECT_EQ(result->images, QStringList{QStringLiteral("https://news.example/f.jpg")});
}

TEST(ExtractHtml, BaseUrlThatDoesNotParseGivesNothing) {
    // The same article is read with the usual address first, which shows that the refusal below
    // comes from the address and not from the markup.
    EXPECT_TRUE(extract(article(QString())));
    // A port that is not a number makes the address invalid, and then there is nothing to resolve
    // references against.
    EXPECT_FALSE(extract(article(QString()), QString(), QStringLiteral("http://news.example:port/story")));
}

TEST(ExtractHtml, NeverFailsOnBrokenMarkup) {
    // Combines unclosed and wrongly nested tags, a stray quote, an unknown entity, a NUL character
    // and an end tag cut off by the end of the input. QStringLiteral takes its length from the
    // array, so the text after the NUL is still part of the string.
    const QString broken =
        QStringLiteral("<article><p>") + filler(100) +
        QStringLiteral("<div><table><td><li></p></b><img src=x\"><<>>&bogus;\0\xFFFD</article");
    // Only the absence of an exception is checked, since what should be recovered from such markup
    // is left open.
    EXPECT_NO_THROW(extractHtml(broken, pageUrl, title));
    // A null string is an accepted input and gives an empty result.
    EXPECT_FALSE(extractHtml(QString(), pageUrl, title));
}

// --- page furniture ---

// A plain story in a div: three paragraphs of 150 characters (450 characters of paragraph text).
const QString plainStory = QStringLiteral("<div class=\"story\">") + para(150, QLatin1Char('a')) +
                           para(150, QLatin1Char('b')) + para(150, QLatin1Char('c')) +
                           QStringLiteral("</div>");
// The expected blocks for the rows where plainStory, or the same three paragraphs, must survive
// the removal of furniture.
const Lines plainStoryBlocks{"paragraph a150", "paragraph b150", "paragraph c150"};

// Unlike page(), this puts attributes on the html and body elements, which some rows below need in
// order to give those elements names that look like furniture. Passing {} leaves the attributes
// out.
QString fullPage(const QString& htmlAttributes, const QString& bodyAttributes, const QString& body) {
    return QStringLiteral("<!DOCTYPE html><html ") + htmlAttributes +
           QStringLiteral("><head><title>t</title>") + QStringLiteral("</head><body ") + bodyAttributes +
           QStringLiteral(">") + body + QStringLiteral("</body></html>");
}

// An element that looks like furniture is kept when it holds more than half of the text. The
// advert wrapper holds all 550 characters and stays, while the slot inside it holds 100 of them
// and goes. Comments with 200 of 650 characters go, and so does a related block with exactly half,
// 300 of 600.
TEST(ExtractHtml, FurnitureRemovalKeepsThePageAroundTheArticle) {
    struct Row {
        const char* name;
        // A complete document, so it is given to extractHtml directly instead of through
        // extract(), which would wrap it a second time.
        QString html;
        Lines expected;
    };
    const Row rows[] = {
        {"body class names a subscription", fullPage({}, "class=\"page has-subscribe-modal\"", plainStory),
         plainStoryBlocks},
        {"html class names a newsletter", fullPage("class=\"flag-newsletter-on\"", {}, plainStory),
         plainStoryBlocks},
        {"the whole page is one form", fullPage({}, {}, "<form id=\"aspnetForm\">" + plainStory + "</form>"),
         plainStoryBlocks},
        {"a layout wrapper named like an advert",
         fullPage({}, {},
                  "<div class=\"advertisement-off-canvas-pusher\"><div class=\"advert-slot\">" +
                      para(100, 'z') + "</div>" + plainStory + "</div>"),
         plainStoryBlocks},
        {"a share bar inside the story is still removed",
         fullPage({}, {},
                  "<div class=\"story\">" + para(150, 'a') + "<div class=\"share-bar\">" + para(100, 's') +
                      "</div>" + para(150, 'b') + para(150, 'c') + "</div>"),
         plainStoryBlocks},
        {"comments holding less than half of the text are still removed",
         fullPage({}, {}, plainStory + "<section id=\"comments\">" + para(200, 'x') + "</section>"),
         plainStoryBlocks},
        {"furniture holding exactly half of the text is removed",
         fullPage({}, {},
                  "<div class=\"story\">" + para(150, 'a') + para(150, 'b') + "</div>" +
                      "<div class=\"related\">" + para(300, 'r') + "</div>"),
         {"paragraph a150", "paragraph b150"}},
    };
    // The rows do not depend on each other, and a failed expectation does not end the loop, so one
    // run reports every row that is wrong.
    for (const Row& row : rows)
        EXPECT_EQ(describe(extractHtml(row.html, pageUrl, title)), row.expected) << row.name;
}

// Pages made to keep a parser busy or to exhaust its stack. Each one completes; those deeper or busier
// than any real page give nothing, large flat ones still give their article. (How long each takes is
// measured in bench/extract_benchmark.cpp.)
TEST(ExtractHtml, HostilePagesComplete) {
    // A readable article of 400 characters. Where it stands before the nesting and the page still
    // gives nothing, the page was refused as a whole; the article itself was not at fault.
    const QString story = QStringLiteral("<article>") + para(200, QLatin1Char('a')) +
                          para(200, QLatin1Char('b')) + QStringLiteral("</article>");
    const Lines theStory{"paragraph a200", "paragraph b200"};
    struct Row {
        const char* name;
        QString body;
        Lines expected;
    };
    // The first four rows are excessive in depth or in unclosed elements. The last two are large
    // but flat: a long attribute adds no text, and "tiny" has 4 characters, too few to count
    // towards a score, so the article still wins.
    const Row rows[] = {
        {"50,000 nested divs", story + QStringLiteral("<div>").repeated(50'000), nothing},
        {"260,000 nested spans", story + QStringLiteral("<span>").repeated(260'000), nothing},
        {"nested tables and lists", story + QStringLiteral("<table><tr><td><ul><li>").repeated(20'000),
         nothing},
        {"a million unclosed paragraphs", story + QStringLiteral("<p>").repeated(1'000'000), nothing},
        {"an attribute of 5 million characters",
         QStringLiteral("<div data-x=\"") + QString(5'000'000, QLatin1Char('x')) + QStringLiteral("\">") +
             story + QStringLiteral("</div>"),
         theStory},
        {"200,000 tiny paragraphs",
         story + QStringLiteral("<div class=notes>") + QStringLiteral("<p>tiny</p>").repeated(200'000) +
             QStringLiteral("</div>"),
         theStory},
    };
    for (const Row& row : rows)
        EXPECT_EQ(describe(extractHtml(page(row.body), pageUrl, title)), row.expected) << row.name;
}

// --- the publisher override ---

const QString overrideUrl = QStringLiteral("https://news.sciencenet.cn/htmlnews/2025/1/1.shtm");

// On the publisher's host the cell with the id content1 is taken before the scores are considered;
// on other hosts the id means nothing.
TEST(ExtractHtml, PublisherOverrideTakesContent1OnItsHost) {
    const QString cell = QStringLiteral("<table><tr><td id=\"content1\">") + para(30, QLatin1Char('a')) +
                         para(200, QLatin1Char('b')) + QStringLiteral("</td></tr></table>");
    EXPECT_EQ(describe(extract(cell, QString(), overrideUrl)), (Lines{"paragraph a30", "paragraph b200"}));
    // The same markup on the usual host gives nothing. Paragraphs of 25 and 225 characters are
    // enough in a div, so it is not the amount of text that is lacking here.
    EXPECT_EQ(describe(extract(cell)), nothing);

    // Whatever the scores chose.
    const QString rival = QStringLiteral("<div class=\"article-body\">") + para(500, QLatin1Char('c')) +
                          para(500, QLatin1Char('d')) + QStringLiteral("</div>");
    // The rival has 1000 characters in a semantic element and would win by score, so getting the
    // cell shows that the override comes first.
    EXPECT_EQ(describe(extract(rival + cell, QString(), overrideUrl)),
              (Lines{"paragraph a30", "paragraph b200"}));

    // It needs two paragraphs longer than 24 characters.
    const QString thin = QStringLiteral("<table><tr><td id=\"content1\">") + para(24, QLatin1Char('a')) +
                         para(200, QLatin1Char('b')) + QStringLiteral("</td></tr></table>");
    // With a first paragraph of exactly 24 characters the cell has one long paragraph instead of
    // two. The override then steps aside and the ordinary choice returns the rival, not an empty
    // result.
    EXPECT_EQ(describe(extract(rival + thin, QString(), overrideUrl)),
              (Lines{"paragraph c500", "paragraph d500"}));
}

// --- page metadata ---

struct MetaCase {
    // Used as the name of the row in failure messages, through PrintTo.
    const char* name;
    QString head;
    // The three optionals tell an absent value from an empty one: none means the page gave no
    // value, while QString("") means it gave an empty one.
    std::optional<QString> hero;
    std::optional<QString> subtitle;
    std::optional<QString> author;
};

void PrintTo(const MetaCase& row, std::ostream* os) {
    *os << row.name;
}

class Metadata : public ::testing::TestWithParam<MetaCase> {};

TEST_P(Metadata, ComesFromTheMetaTags) {
    const MetaCase& row = GetParam();
    // The metadata is part of the result, so the page needs a readable body before any of it can
    // be checked. The bare article supplies that and nothing that could affect the three fields.
    const auto result = extract(article(QString()), row.head);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->hero_image_url, row.hero);
    EXPECT_EQ(result->subtitle, row.subtitle);
    EXPECT_EQ(result->author, row.author);
}

// A typed empty optional, so that it can stand in the rows and in the pairs of the Absolute test
// alike.
const auto none = std::optional<QString>();

// For the image it matters whether a content attribute exists, not whether it is filled: og:image
// without one lets the twitter image step in, og:image with an empty one blocks it. The
// description has its whitespace collapsed, a no-break space included, and a blank one counts as
// absent. The author is passed on exactly as written, even when empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, Metadata,
    ::testing::Values(
        MetaCase{"no meta tags", "", none, none, none},
        MetaCase{"relative og:image is made absolute",
                 "<meta property=\"og:image\" content=\"/og.jpg\"><meta name=\"twitter:image\" "
                 "content=\"/t.jpg\">",
                 "https://news.example/og.jpg", none, none},
        MetaCase{"og:image by name", "<meta name=\"og:image\" content=\"https://cdn.example/o.jpg\">",
                 "https://cdn.example/o.jpg", none, none},
        MetaCase{"twitter image when there is no og:image",
                 "<meta name=\"twitter:image\" content=\"//cdn.example/t.jpg\">", "https://cdn.example/t.jpg",
                 none, none},
        MetaCase{"twitter image when og:image has no content",
                 "<meta property=\"og:image\"><meta property=\"twitter:image\" content=\"/t.jpg\">",
                 "https://news.example/t.jpg", none, none},
        MetaCase{
            "an empty og:image gives nothing, not the twitter image",
            "<meta property=\"og:image\" content=\"\"><meta property=\"twitter:image\" content=\"/t.jpg\">",
            none, none, none},
        MetaCase{"description is cleaned",
                 "<meta name=\"description\" content=\"  Some \n  summary\ttext \">", none,
                 "Some summary text", none},
        MetaCase{"a blank description is no subtitle", "<meta name=\"description\" content=\" \u00a0 \">",
                 none, none, none},
        MetaCase{"author is taken unchanged", "<meta property=\"author\" content=\"  Jane  Roe \">", none,
                 none, "  Jane  Roe "},
        MetaCase{"an empty author stays empty", "<meta name=\"author\" content=\"\">", none, none,
                 QString("")},
        MetaCase{"an author meta without content is no author", "<meta name=\"author\">", none, none, none}));

// --- the helpers ---

TEST(Absolute, ResolvesOnlyToWebUrls) {
    // The base is a file inside /world/, so "../c.jpg" climbs to the root while "b.jpg" stays in
    // the folder.
    const QUrl base(pageUrl);
    // Each pair is a reference and the address expected for it. Surrounding whitespace is trimmed,
    // a space inside is percent-encoded, and "//" takes the scheme of the base. Scheme and host
    // become lower case but the path keeps its case. References with a scheme other than http or
    // https give nothing, as do blank ones and those that cannot be parsed.
    const std::pair<std::optional<QString>, std::optional<QString>> rows[] = {
        {none, none},
        {QString(""), none},
        {QString(" \n "), none},
        {QString("/a.jpg"), QString("https://news.example/a.jpg")},
        {QString("  b.jpg\t"), QString("https://news.example/world/b.jpg")},
        {QString("../c.jpg"), QString("https://news.example/c.jpg")},
        {QString("//cdn.example/d.jpg"), QString("https://cdn.example/d.jpg")},
        {QString("HTTP://CDN.example/E.jpg"), QString("http://cdn.example/E.jpg")},
        {QString("/a b.jpg"), QString("https://news.example/a%20b.jpg")},
        {QString("javascript:alert(1)"), none},
        {QString("data:image/png;base64,AAAA"), none},
        {QString("ftp://files.example/f.jpg"), none},
        {QString("mailto:a@example.com"), none},
        {QString("http://cdn.example:port/x.jpg"), none},
    };
    // value_or is needed because the first row has no reference to print.
    for (const auto& [reference, expected] : rows)
        EXPECT_EQ(absolute(base, reference), expected) << reference.value_or("(nothing)").toStdString();
}

TEST(SemanticBody, RecognisesArticleMarkers) {
    // The itemprop value must match in case, but class names need not. Between the two words of a
    // class there may be a hyphen, an underscore or nothing, and other classes may stand around
    // it; two hyphens do not match.
    const std::pair<const char*, bool> rows[] = {
        {"<article id=t></article>", true},
        {"<div id=t itemprop=\"articleBody\"></div>", true},
        {"<div id=t itemprop=\"articlebody\"></div>", false},
        {"<div id=t class=\"ArticleBody\"></div>", true},
        {"<div id=t class=\"x article_content y\"></div>", true},
        {"<section id=t class=\"post-content\"></section>", true},
        {"<div class=\"storybody\" id=t></div>", true},
        {"<div id=t class=\"entry--content\"></div>", false},
        {"<div id=t class=\"main\"></div>", false},
    };
    for (const auto& [markup, expected] : rows) {
        // Kept in a named variable so that the parsed tree is alive for as long as element points
        // into it.
        const HtmlDocument document(QString::fromUtf8(markup));
        const GumboNode* element = CssSelector("#t").first(document.root());
        // Ends the test if the selector finds nothing, so that semanticBody is not given a null
        // pointer.
        ASSERT_NE(element, nullptr) << markup;
        EXPECT_EQ(semanticBody(element), expected) << markup;
    }
    // Here the id itself is the marker, so the element cannot carry the id t and is selected by
    // its tag instead.
    const HtmlDocument byId(QStringLiteral("<div id=\"entry-content\"></div>"));
    EXPECT_TRUE(semanticBody(CssSelector("div").first(byId.root())));
}

} // namespace
} // namespace halcyra::testing
