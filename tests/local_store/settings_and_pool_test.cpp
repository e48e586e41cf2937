/*
 * Checks that a setting is absent until it is written, that a later write replaces the earlier
 * value, and that the store takes just two pool names.
 */
#include "store_fixture.h"

namespace halcyra::testing {
namespace {

using Settings = StoreFixture;

TEST_F(Settings, MissingKeyIsNoneAndWritesReplace) {
    LocalNewsStore& s = openStore();
    EXPECT_EQ(s.setting("appearance"), std::nullopt);
    s.setSetting("appearance", "dark");
    s.setSetting("appearance", "light");
    EXPECT_EQ(s.setting("appearance"), QStringLiteral("light"));
    s.setSetting("content_region", QString::fromUtf8("日本"));
    EXPECT_EQ(s.setting("content_region"), QString::fromUtf8("日本"));
}

TEST_F(Settings, PoolAcceptsOnlyTheTwoPools) {
    LocalNewsStore& s = openStore();
    EXPECT_EQ(s.pool(), "global");
    // The match is exact: another case or a trailing space is refused too. The message has to
    // contain the refused name, and the pool in force must not change.
    for (const char* bad : {"CN", "", "Global", "global ", "europe"}) {
        try {
            s.usePool(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted pool '" << bad << "'";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(bad), std::string::npos);
        }
        EXPECT_EQ(s.pool(), "global");
    }
    s.usePool("cn");
    EXPECT_EQ(s.pool(), "cn");
    s.usePool("global");
    EXPECT_EQ(s.pool(), "global");
}

} // namespace
} // namespace halcyra::testing
