/*
 * Two GoogleTest cases share one QML page made of the kit's components. Pictures are painted in
 * memory, served by an HTTPS server that lives in the test body, joined with one language's texts
 * into four story cards and handed to make(), which lays the page over the real window's frame.
 * The first case steps through language, theme and width and saves what the window shows; the
 * second shows the English page and waits. The language has to be set before the page is made,
 * because the cards are formatted with the default QLocale of that moment.
 */
#include "support/https_image_server.h"
#include "kit_fixture.h"
#include "main/news_theme.h"

#include <QBuffer>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

using namespace halcyra;
using namespace halcyra::testing;

// A development gallery of the kit, for looking at it rather than checking it: with
// HALCYRA_GALLERY_DIR set it renders every component with sample stories at several window widths,
// light and dark, in English, Simplified Chinese and Thai, into PNGs in that folder. Without the
// variable it is skipped. With HALCYRA_GALLERY_HOLD_MS set instead, the English page stays on screen
// that long, for a look through the accessibility tree (../shared/tools/a11y-tree).

namespace {

// A picture with a sky, a sun and hills in the given size, so crops and fits can be judged by eye.
std::string samplePicture(QSize size, QColor sky) {
    // A new QImage holds uninitialised pixels, so the gradient has to cover the whole rectangle
    // before the shapes are drawn.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, sky.lighter(140));
    gradient.setColorAt(1, sky.darker(130));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(255, 214, 120));
    painter.setPen(Qt::NoPen);
    // The radius is a fifth of the shorter side: 1600x900 gives a sun of radius 180 centred at
    // (1200, 300). It is a true circle in the source, so an oval on the page means a stretched
    // picture.
    const int sun = std::min(size.width(), size.height()) / 5;
    painter.drawEllipse(QPoint(size.width() * 3 / 4, size.height() / 3), sun, sun);
    painter.setBrush(QColor(46, 94, 70));
    QPainterPath hills;
    // The outline runs from the bottom left corner along the curve to the right edge and down to
    // the bottom right corner; filling closes it along the bottom.
    hills.moveTo(0, size.height());
    hills.cubicTo(size.width() * 0.3, size.height() * 0.45, size.width() * 0.6, size.height() * 0.95,
                  size.width(), size.height() * 0.6);
    hills.lineTo(size.width(), size.height());
    painter.drawPath(hills);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    // The string takes the array's stored length, so zero bytes inside the JPEG data do not cut it
    // short.
    return bytes.toStdString();
}

// One language's words for the page. `code` goes to setLanguage() and into the PNG names, and only
// the lead story has a summary, so the other cards show the layout without one.
struct Texts {
    const char* code;
    QString lead, leadSummary, second, third, fourth, publisher;
};

// English has to stay first: the screen reader case sets the language to "en" and takes
// textSets[0].
const Texts textSets[] = {
    {"en", u"Harbour lights return as the winter festival opens along the old quay"_qs,
     u"Thousands gathered for the first lantern walk since the restoration of the waterfront."_qs,
     u"City council approves a night bus network for the northern districts"_qs,
     u"Researchers map a coral reef that survived three heat waves"_qs,
     u"A quiet season for the league ends with an unexpected final"_qs, u"Daily Lantern · Culture desk"_qs},
    {"zh-Hans", u"冬季灯会开幕，老码头重现港口灯火"_qs, u"海滨修复以来的首次提灯游行吸引了数千人参加。"_qs,
     u"市议会批准北部城区夜间公交网络"_qs, u"研究人员绘制出一片挺过三次热浪的珊瑚礁"_qs,
     u"平静的联赛季以一场意外的决赛收官"_qs, u"每日灯塔 · 文化"_qs},
    {"th", u"แสงไฟท่าเรือกลับมาอีกครั้งเมื่อเทศกาลฤดูหนาวเปิดฉากริมท่าเก่า"_qs,
     u"ผู้คนนับพันร่วมเดินขบวนโคมไฟครั้งแรกนับตั้งแต่บูรณะริมน้ำ"_qs, u"สภาเมืองอนุมัติเครือข่ายรถเมล์กลางคืนสำหรับเขตทางเหนือ"_qs,
     u"นักวิจัยทำแผนที่แนวปะการังที่รอดจากคลื่นความร้อนสามครั้ง"_qs, u"ฤดูกาลที่เงียบสงบของลีกจบลงด้วยนัดชิงที่ไม่คาดคิด"_qs,
     u"ตะเกียงรายวัน · วัฒนธรรม"_qs},
};

// The page has no imports because make() puts them in front. Its height is the column's plus 20
// above and below, and the rendering case crops by it. The column stops growing at 1120, which a
// page 1160 wide reaches. The first NewsEmptyState leaves 232 for the 216 wide sidebar and the gap
// of 16; below a column width of 560 it takes the full width and the Flow wraps it, so a page 599
// wide, with 559 for the column, stacks the two.
const char* galleryQml = R"(
Rectangle {
    id: page
    required property storyCard lead
    required property storyCard second
    required property storyCard third
    required property storyCard fourth
    required property string wideImage
    required property string tallImage
    color: NewsApp.theme.palette.content
    width: parent ? parent.width : 0
    height: content.implicitHeight + 40

    Column {
        id: content
        x: 20
        y: 20
        width: Math.min(page.width - 40, 1120)
        spacing: 16

        Row {
            spacing: 8
            ToolbarIconButton { text: NewsApp.texts.text("search"); iconName: "search" }
            ToolbarIconButton { text: NewsApp.texts.text("filter"); iconName: "filter_list" }
            ToolbarIconButton { text: NewsApp.texts.text("settings"); iconName: "settings"; down: true }
        }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: ["top", "world", "business", "technology", "health"]
                CategoryPill {
                    required property string modelData
                    required property int index
                    label: NewsApp.texts.text(NewsKit.categoryLabel(modelData))
                    iconName: NewsKit.newsIcon(modelData)
                    selected: index === 1
                }
            }
        }
        Flow {
            width: parent.width
            spacing: 16
            Rectangle {
                width: 216
                height: sidebar.implicitHeight + 24
                color: NewsApp.theme.palette.sidebar
                Column {
                    id: sidebar
                    y: 12
                    width: parent.width
                    Repeater {
                        model: ["top", "local", "science", "entertainment", "sports"]
                        SidebarItem {
                            required property string modelData
                            required property int index
                            width: 216
                            title: NewsApp.texts.text(NewsKit.categoryLabel(modelData))
                            iconName: NewsKit.newsIcon(modelData)
                            selected: index === 2
                        }
                    }
                }
            }
            NewsEmptyState {
                width: content.width >= 560 ? content.width - 232 : content.width
                height: 300
                empty: false
            }
        }
        HeadlineCard {
            width: Math.min(parent.width, 720)
            story: page.lead
        }
        ArticleTile { width: Math.min(parent.width, 560); story: page.second }
        ArticleTile { width: Math.min(parent.width, 560); story: page.third }
        ArticleTile { width: Math.min(parent.width, 360); story: page.second; compact: true }
        ArticleTile { width: Math.min(parent.width, 360); story: page.fourth; compact: true }
        Row {
            spacing: 16
            EditorialImage { width: Math.min(content.width / 2 - 8, 420); url: page.wideImage }
            EditorialImage { width: Math.min(content.width / 2 - 8, 420); url: page.tallImage }
        }
        NewsEmptyState {
            width: parent.width
            height: 280
        }
        Row {
            spacing: 24
            NewsBusyIndicator {}
            NewsProgressLine { anchors.verticalCenter: parent.verticalCenter; width: 240 }
        }
        NewsSkeleton {
            width: Math.min(parent.width, 560)
            height: 520
            interactive: false
        }
    }
}
)";

} // namespace

// Adds the sample data to the window fixture. The helpers take the server from the caller, since
// the cards hold only addresses and the server has to run while the page loads its pictures.
class KitGallery : public KitFixture {
  protected:
    // The paths are the ones samplePage() asks for. Two pictures are 16:9 at different sizes, one
    // is 3:1 and one 3:5, so wide and tall sources both meet the components' cropping and fitting.
    static void serveSamplePictures(HttpsImageServer& images) {
        images.serve("/landscape.jpg", samplePicture({1600, 900}, QColor(86, 140, 200)));
        images.serve("/small.jpg", samplePicture({480, 270}, QColor(200, 120, 90)));
        images.serve("/wide.jpg", samplePicture({1800, 600}, QColor(120, 100, 180)));
        images.serve("/tall.jpg", samplePicture({600, 1000}, QColor(90, 160, 140)));
    }

    // The gallery page's properties: four stories in the UI locale and two pictures.
    static QVariantMap samplePage(const HttpsImageServer& images, const Texts& texts) {
        // Builds one card wrapped in a QVariant, the form in which make() passes initial
        // properties to QML. No time is given here, so the date is left to card().
        const auto story = [&](const QString& id, const QString& title, const QString& summary,
                               const char* image, bool read, bool saved) {
            NewsArticle::Fields fields{.article_id = id,
                                       .source_name = texts.publisher,
                                       .title = title,
                                       .summary = summary,
                                       .category = u"culture"_qs};
            // An empty path leaves image_url unset, which gives the third story a tile without a
            // picture.
            if (*image)
                fields.image_url = images.url(image);
            return QVariant::fromValue(card(fields, read, saved, QLocale()));
        };
        // The keys have to match the page's required properties by name; if one stays unset, QML
        // does not create the page. The second story is read and the third saved, so both marks
        // appear.
        return {{u"lead"_qs, story(u"1"_qs, texts.lead, texts.leadSummary, "/landscape.jpg", false, false)},
                {u"second"_qs, story(u"2"_qs, texts.second, {}, "/small.jpg", true, false)},
                {u"third"_qs, story(u"3"_qs, texts.third, {}, "", false, true)},
                {u"fourth"_qs, story(u"4"_qs, texts.fourth, {}, "/wide.jpg", false, false)},
                {u"wideImage"_qs, images.url("/wide.jpg")},
                {u"tallImage"_qs, images.url("/tall.jpg")}};
    }
};

// Three languages, two themes and five widths make thirty pages, each built afresh and deleted
// after its grab.
TEST_F(KitGallery, RendersTheKit) {
    const QString out = qEnvironmentVariable("HALCYRA_GALLERY_DIR");
    if (out.isEmpty())
        GTEST_SKIP() << "set HALCYRA_GALLERY_DIR to render the gallery";
    // Creates missing parent folders too and accepts a folder that already exists. If it fails,
    // the saves below report it.
    QDir().mkpath(out);
    HttpsImageServer images;
    serveSamplePictures(images);
    for (const Texts& texts : textSets) {
        app->setLanguage(QString::fromUtf8(texts.code));
        for (const bool dark : {false, true}) {
            app->setTheme(dark ? ThemeMode::dark : ThemeMode::light);
            // A grab during the transition could catch colours between the two themes.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !app->theme()->transitioning(); }));
            // The widths touch all four NewsLayout sizes: 360 and 599 are compact, 760 is medium,
            // 960 expanded and 1280 large. 599 is the last whole width before medium, and 760 is
            // where headlineFontSize() turns from 27 to 32.
            for (const int width : {360, 599, 760, 960, 1280}) {
                // The window is tall so that one grab holds the page; anything below 3000 is cut
                // off.
                window->resize(width, 3000);
                QQuickItem* page = make(QString::fromUtf8(galleryQml), samplePage(images, texts));
                ASSERT_NE(page, nullptr);
                // Settled: every image that will show has its pixels.
                QTest::qWait(600);
                ASSERT_TRUE(waitForFrame());
                // In slices short enough to be looked at in full.
                const QImage shot =
                    window->grabWindow().copy(0, 0, width, int(std::min(3000.0, page->height())));
                // A shot 2900 high gives slices of 1200, 1200 and 500, the first named like
                // kit-en-light-360-1.png. The last one is shortened because QImage::copy() would
                // pad the part beyond the image with blank pixels.
                for (int top = 0, slice = 1; top < shot.height(); top += 1200, ++slice) {
                    const QString name =
                        QStringLiteral("%1/kit-%2-%3-%4-%5.png")
                            .arg(out, QString::fromUtf8(texts.code), dark ? u"dark"_qs : u"light"_qs)
                            .arg(width)
                            .arg(slice);
                    EXPECT_TRUE(shot.copy(0, top, width, std::min(1200, shot.height() - top)).save(name));
                }
                // The frame owns the page, so without this every earlier page would stay stacked
                // on it until the fixture ends.
                delete page;
            }
        }
    }
}

TEST_F(KitGallery, StaysOnScreenForAScreenReader) {
    // An unset variable or one that is not a number reads as 0, so both skip the case, as a
    // negative number does.
    const int hold = qEnvironmentVariableIntValue("HALCYRA_GALLERY_HOLD_MS");
    if (hold <= 0)
        GTEST_SKIP() << "set HALCYRA_GALLERY_HOLD_MS to keep the gallery on screen";
    HttpsImageServer images;
    serveSamplePictures(images);
    app->setLanguage(u"en"_qs);
    window->resize(1280, 800);
    QQuickItem* page = make(QString::fromUtf8(galleryQml), samplePage(images, textSets[0]));
    ASSERT_NE(page, nullptr);
    // qWait() keeps the event loop running, so the window goes on painting and answering
    // accessibility requests; a plain sleep would freeze it.
    QTest::qWait(hold);
}
