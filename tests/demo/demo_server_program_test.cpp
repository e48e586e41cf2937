// The demo server program as scripts/run starts it: what it prints, where its certificate lives, and
// that the certificate's folder is gone once the server is stopped.

#include "tools/demo_server/self_signed_certificate.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSslCertificate>
#include <QTest>
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>

namespace {

TEST(DemoServerProgram, PrintsItsAddressAndCertificateAndRemovesTheCertificateWhenStopped) {
    for (const int stopSignal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(stopSignal);
        QProcess server;
        server.start(QStringLiteral(HALCYRA_DEMO_SERVER_BINARY), {"--port", "0"});
        ASSERT_TRUE(server.waitForStarted());
        QStringList lines;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                lines += QString::fromUtf8(server.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
                return lines.size() >= 2;
            },
            20000));
        const QUrl origin(lines[0]);
        EXPECT_EQ(origin.scheme(), "https");
        EXPECT_EQ(origin.host(), "127.0.0.1");
        const QString certificate = lines[1];
        const QFileInfo folder(QFileInfo(certificate).path());
        EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup |
                                          QFile::ExeOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
        EXPECT_EQ(QSslCertificate::fromPath(certificate).size(), 1);

        // A client that trusts that file reaches the server over https; one that trusts nothing does not.
        httplib::SSLClient trusting("127.0.0.1", origin.port());
        trusting.set_ca_cert_path(certificate.toStdString().c_str());
        const auto answer = trusting.Get("/news/global/feeds/en/top.json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        httplib::SSLClient stranger("127.0.0.1", origin.port());
        stranger.set_ca_cert_path("/nonexistent");
        EXPECT_FALSE(stranger.Get("/news/global/feeds/en/top.json"));

        ::kill(pid_t(server.processId()), stopSignal);
        ASSERT_TRUE(server.waitForFinished(20000));
        EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(server.exitCode(), 0);
        EXPECT_FALSE(QDir(folder.filePath()).exists()) << folder.filePath().toStdString();
    }
}

} // namespace
