/*
 * Opens a cached story in the reader and walks the accessibility tree down from the window,
 * gathering nodes that are invisible and texts that have no name. The recursion appends to one
 * shared list, which the test expects to find empty once the story has loaded, background activity
 * has ended and a frame has been drawn.
 */
#include "main/activity_tracker.h"
#include "reader_screen_fixture.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace halcyra::testing {
namespace {

// What a screen reader meets under `node` that it should not: objects that are not shown, and texts
// without a name.
void collectHidden(QAccessibleInterface* node, QStringList& found, int depth = 0) {
    // Null children are skipped, and the depth limit ends the walk even if the tree should loop
    // back on itself.
    if (!node || depth > 64)
        return;
    const QString name = node->text(QAccessible::Name);
    const QAccessible::Role role = node->role();
    const bool text = role == QAccessible::StaticText || role == QAccessible::Paragraph;
    // A name made of spaces counts as missing, since it would be read out as nothing.
    if (node->state().invisible || (text && name.trimmed().isEmpty()))
        found.append(QStringLiteral("%1 '%2' (%3)")
                         .arg(int(role))
                         .arg(name, node->object() ? node->object()->objectName() : QString()));
    for (int i = 0; i < node->childCount(); ++i)
        collectHidden(node->child(i), found, depth + 1);
}

TEST_F(ReaderScreenTest, ScreenReadersMeetOnlyWhatTheReaderShows) {
    const NewsArticle article = story(QStringLiteral("s1"));
    cache(article, paragraphs(3));
    QPointer<ReaderScreen> reader = push(article);
    ASSERT_TRUE(loaded(reader));
    ASSERT_TRUE(QTest::qWaitFor([] { return !ActivityTracker::instance().busy(); }));
    ASSERT_TRUE(waitForFrame());
    QStringList found;
    collectHidden(QAccessible::queryAccessibleInterface(window.get()), found);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(item(QStringLiteral("readerScreen")));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(QAccessible::Name), article.title()) << "the page is named after its story";
}

} // namespace
} // namespace halcyra::testing
