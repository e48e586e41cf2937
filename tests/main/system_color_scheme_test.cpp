/*
 * Runs SystemColorScheme against a settings portal that the tests serve themselves on a private
 * dbus-daemon, so the desktop's own preference plays no part. The fixture starts the daemon, reads
 * its address and exports the portal object on one named connection; the scheme gets a function
 * that opens a second connection to the same address. A preference reaches the scheme as the reply
 * to a method call or as a SettingChanged signal, and the tests spin Qt's event loop until dark()
 * shows it. Two further cases cover a bus that cannot be opened and a scheme destroyed before its
 * bus is open.
 */
#include "main/system_color_scheme.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>

using namespace halcyra;

namespace {

// The settings portal of a desktop, served on a private session bus.
class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
  public:
    uint colorScheme = 0;
    bool knowsReadOne = true;

    // Stores the value as well as announcing it, so that a read made after the signal gives the
    // same answer.
    void change(uint value, const QDBusConnection& bus) {
        colorScheme = value;
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        // The value is wrapped in a QDBusVariant so that it travels as a D-Bus variant rather than
        // as a bare unsigned integer.
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(value));
        bus.send(signal);
    }

  public slots:
    QDBusVariant ReadOne(const QString& group, const QString& key, const QDBusMessage& message) {
        // With the flag off the slot still exists but answers as if it did not, which leaves a
        // client only Read to ask.
        if (!knowsReadOne) {
            sendError(message, QDBusError::UnknownMethod);
            return {};
        }
        return answer(group, key, message);
    }
    QDBusVariant Read(const QString& group, const QString& key, const QDBusMessage& message) {
        // The older method wraps the value in a second variant.
        const QDBusVariant inner = answer(group, key, message);
        return QDBusVariant(QVariant::fromValue(inner));
    }

  private:
    QDBusVariant answer(const QString& group, const QString& key, const QDBusMessage& message) {
        // Both read methods end here, so an unknown group or key gets the same InvalidArgs error
        // from either.
        if (group != u"org.freedesktop.appearance" || key != u"color-scheme") {
            sendError(message, QDBusError::InvalidArgs);
            return {};
        }
        return QDBusVariant(colorScheme);
    }
    void sendError(const QDBusMessage& message, QDBusError::ErrorType type) {
        // Marks the reply as handled by hand; otherwise QtDBus would also send the slot's return
        // value, a second reply to the same call. The empty variants returned after an error are
        // therefore not sent.
        message.setDelayedReply(true);
        connection->send(message.createErrorReply(type, QStringLiteral("not here")));
    }

  public:
    // Not owned. It is set before the object is registered, because a call that ends in an error
    // replies through it.
    QDBusConnection* connection = nullptr;
};

class SystemColorSchemeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without forking, the daemon stays the direct child that TearDown terminates. Its address
        // goes to descriptor 1, standard output, where readLine() picks it up.
        daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon.waitForStarted(5000)) << "dbus-daemon is not installed";
        ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.canReadLine(); }, 5000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        portalBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "portal"));
        ASSERT_TRUE(portalBus->isConnected());
        portal.connection = portalBus.get();
        ASSERT_TRUE(portalBus->registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                              QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(portalBus->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }
    void TearDown() override {
        portalBus.reset();
        // Qt keeps named connections until they are disconnected, and connectToBus() returns an
        // existing one for a known name. Without these two calls the next test would get a
        // connection to this test's dead daemon.
        QDBusConnection::disconnectFromBus("portal");
        QDBusConnection::disconnectFromBus("app");
        daemon.terminate();
        daemon.waitForFinished(5000);
    }
    QDBusConnection appBus() { return QDBusConnection::connectToBus(address, "app"); }

    QProcess daemon;
    QString address;
    std::unique_ptr<QDBusConnection> portalBus;
    FakeSettingsPortal portal;
};

} // namespace

TEST_F(SystemColorSchemeTest, ReadsThePreferenceAndFollowsChanges) {
    portal.colorScheme = 1;
    SystemColorScheme scheme([this] { return appBus(); });
    // The spy is attached before the event loop runs, so the first switch from light to dark is
    // counted too.
    QSignalSpy changes(&scheme, &SystemColorScheme::darkChanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.dark(); }, 5000));
    portal.change(2, *portalBus);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scheme.dark(); }, 5000));
    portal.change(1, *portalBus);
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.dark(); }, 5000));
    portal.change(0, *portalBus);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scheme.dark(); }, 5000));
    // The values 1, 2, 1, 0 give dark, light, dark, light: four switches, each signalled once.
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(SystemColorSchemeTest, OlderPortalsAnswerThroughRead) {
    portal.colorScheme = 1;
    portal.knowsReadOne = false;
    SystemColorScheme scheme([this] { return appBus(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.dark(); }, 5000));
}

TEST(SystemColorScheme, LightWithoutABus) {
    std::atomic_bool opened = false;
    SystemColorScheme scheme([&] {
        QDBusConnection bus = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), "none");
        opened = true;
        return bus;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.load(); }, 5000));
    // Leaves time for the outcome of the failed connection to be delivered before the scheme is
    // checked.
    QTest::qWait(50);
    EXPECT_FALSE(scheme.dark());
    // Only 1 means dark among the values tried; 2 and 0 both count as light.
    EXPECT_TRUE(SystemColorScheme::isDark(1));
    EXPECT_FALSE(SystemColorScheme::isDark(2));
    EXPECT_FALSE(SystemColorScheme::isDark(0));
}

TEST_F(SystemColorSchemeTest, ABusOpenedAfterTheSchemeIsGoneReachesNoOne) {
    portal.colorScheme = 1;
    // The semaphore and the flag live outside the inner scope because the opener still uses them
    // after the scheme is destroyed.
    QSemaphore release;
    std::atomic_bool opened = false;
    {
        SystemColorScheme scheme([&] {
            // Blocks until the scheme is gone, so both its constructor and its destructor must
            // return without waiting for the opener.
            release.acquire();
            QDBusConnection bus = appBus();
            opened = true;
            return bus;
        });
    }
    release.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.load(); }, 5000));
    // A late delivery to the destroyed scheme would happen in this wait; the test passes by
    // getting through it.
    QTest::qWait(100);
    SUCCEED();
}

#include "system_color_scheme_test.moc"
