#include "root_fixture.h"

using namespace halcyra;

namespace {
using WindowTitleTest = RootFixture;
}

// The root sends "setTitle" over the window channel after a frame has been drawn, once per change of
// the localized application name; the host's window takes it.
TEST_F(WindowTitleTest, SentOncePerChangeOfTheLocalizedName) {
    storeSettings({{"language", "en"}});
    ASSERT_NO_FATAL_FAILURE(startReady());
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->title() == u"HALCYRA NEWS"; }));
    EXPECT_EQ(app->windowTitle(), u"HALCYRA NEWS"_qs);

    app->setLanguage(u"ja"_qs);
    EXPECT_EQ(app->windowTitle(), u"ハルシラニュース"_qs);
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->title() == u"ハルシラニュース"; }));
    app->setLanguage(u"zh-Hant"_qs);
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->title() == u"海西拉新聞"; }));
    app->setLanguage(u"de"_qs);
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->title() == u"HALCYRA NEWS"; }));

    // Rebuilds that keep the name send nothing: a title the host set itself stays.
    window->setTitle(QStringLiteral("set by the host"));
    app->setLanguage(u"fr"_qs);
    app->setTheme(ThemeMode::dark);
    app->setPersonalized(false);
    app->setLanguage(std::nullopt);
    ASSERT_TRUE(waitForFrame());
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(window->title(), u"set by the host"_qs);
    EXPECT_EQ(app->windowTitle(), u"HALCYRA NEWS"_qs);
}
