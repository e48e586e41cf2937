/*
 * Checks that opening the store leaves its folder and database without any rights for group or
 * others, whether it creates them or finds them too open, and that it refuses a folder owned by
 * another user. Permissions are read back from the file system, not asked of the store.
 */
#include "local_store/local_news_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace halcyra;

namespace {

constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
constexpr QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// True as soon as a single group or other bit is set.
bool othersMay(const QString& path) {
    return QFileInfo(path).permissions() & others;
}

// The data folder and the database are the user's alone: made so, and tightened when an earlier
// version left them open to everyone.
TEST(PrivateFiles, TheDataFolderAndTheDatabaseAreTheUsersAlone) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString database = QDir(data).filePath(QString::fromLatin1(LocalNewsStore::fileName));
    {
        // The folder does not exist yet, so the store makes it. The block closes this store before
        // the rights are loosened below.
        LocalNewsStore store(data);
        store.open();
        store.setSetting(QStringLiteral("language"), QStringLiteral("en"));
    }
    EXPECT_FALSE(othersMay(data));
    EXPECT_FALSE(othersMay(database));

    ASSERT_TRUE(QFile::setPermissions(data, everyone));
    ASSERT_TRUE(QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                    QFile::ReadOther));
    LocalNewsStore store(data);
    store.open();
    EXPECT_FALSE(othersMay(data));
    EXPECT_FALSE(othersMay(database));
    // The setting from the first store is still there, so the file was tightened and not replaced.
    EXPECT_EQ(store.setting(QStringLiteral("language")), QStringLiteral("en"));
}

// A data folder that belongs to another user is refused and left as it is: nothing is written there.
TEST(PrivateFiles, ADataFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QFile::setPermissions(data, everyone));
    // Root may write here whatever the permission bits say, so the refusal has to come from
    // looking at the owner.
    ASSERT_EQ(::chown(QFile::encodeName(data).constData(), 65534, 65534), 0);

    LocalNewsStore store(data);
    try {
        store.open();
        ADD_FAILURE() << "opened a folder of another user";
    } catch (const StoreError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("belongs to another user")))
            << error.what();
    }
    EXPECT_TRUE(QDir(data).isEmpty());
    // Qt also reports the current user's own rights in separate bits; the mask leaves those out of
    // the comparison.
    EXPECT_EQ(QFileInfo(data).permissions() & (others | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
              everyone);
}

} // namespace
