/*
 * Checks that trusting one extra certificate opens the server that has it and nothing more. Real
 * https servers with self-signed certificates show the effect on connections, lists of TLS errors
 * put together by hand show which complaints are answered, and broken files show what is refused
 * on reading. TrustedCertificate keeps its certificate for the whole process, so a test that sets
 * one puts the null certificate back at its end; the tests after it rely on starting with nothing
 * trusted.
 */
#include "main/trusted_certificate.h"
#include "runner/trust_certificate.h"
#include "tools/demo_server/self_signed_certificate.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

using namespace halcyra;

namespace {

// An https server on 127.0.0.1 with a self-signed certificate of its own.
class SelfSignedServer {
  public:
    SelfSignedServer() : server_(certificate_.certificate(), certificate_.privateKey()) {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello", "text/plain");
        });
        // The system picks a free port, so two of these servers can run side by side.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Returns only when the server is accepting connections, so a test can fetch right after
        // construction.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~SelfSignedServer() {
        // stop() makes listen_after_bind return, which lets the thread end. The join has to
        // follow, because destroying a thread that was not joined would terminate the program.
        server_.stop();
        thread_.join();
    }

    QString url() const { return QStringLiteral("https://127.0.0.1:%1/hello").arg(port_); }
    QString certificatePath() const {
        return QString::fromStdString(certificate_.certificatePath().string());
    }

  private:
    // Declared before server_, whose constructor takes the certificate and the key from it.
    demo::SelfSignedCertificate certificate_;
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};

// GET through a fresh network manager, made as every client of the program makes its own.
QNetworkReply::NetworkError fetch(const QString& url, QByteArray* body = nullptr) {
    // A manager keeps connections open for reuse. With a new one for each fetch, every request has
    // to do its own handshake and so depends on what is trusted at that moment.
    QNetworkAccessManager network;
    TrustedCertificate::applyTo(network);
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
    EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000));
    if (body)
        *body = reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    delete reply;
    return error;
}

} // namespace

TEST(TrustCertificate, TheTrustedCertificateOpensItsServerAndNoOther) {
    SelfSignedServer trusted;
    // Just as self-signed as the first one but with another certificate, so it must stay closed
    // after the first is trusted.
    SelfSignedServer stranger;
    EXPECT_EQ(fetch(trusted.url()), QNetworkReply::SslHandshakeFailedError);

    // Taken before anything is trusted, for comparison at the end: the certificate has to take
    // effect without joining the default list of authorities.
    const QList<QSslCertificate> authorities = QSslConfiguration::defaultConfiguration().caCertificates();
    ASSERT_EQ(trustCertificate(trusted.certificatePath()), QString());
    QByteArray body;
    EXPECT_EQ(fetch(trusted.url(), &body), QNetworkReply::NoError);
    EXPECT_EQ(body, "hello");
    EXPECT_EQ(fetch(stranger.url()), QNetworkReply::SslHandshakeFailedError);
    // The system's roots are left as they were: read by the TLS library when a connection needs them.
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), authorities);
    TrustedCertificate::set(QSslCertificate());
}

TEST(TrustCertificate, OnlyComplaintsThatNoTrustedRootVouchesForThatVeryCertificateAreAnswered) {
    demo::SelfSignedCertificate own, other;
    const auto load = [](const demo::SelfSignedCertificate& made) {
        return QSslCertificate(QByteArray::fromStdString(made.certificatePem()), QSsl::Pem);
    };
    const QSslCertificate trusted = load(own), stranger = load(other);
    struct Row {
        const char* name;
        QSslCertificate peer;
        QList<QSslError> errors;
        bool answered;
    };
    // An answer needs all of these at once: the peer is the trusted certificate, there is at least
    // one error, and each error is a complaint about a missing root for that same certificate. A
    // single other error, such as the wrong host name, spoils the whole list, and so does an empty
    // list.
    const std::vector<Row> rows = {
        {"self-signed", trusted, {QSslError(QSslError::SelfSignedCertificate, trusted)}, true},
        {"untrusted",
         trusted,
         {QSslError(QSslError::CertificateUntrusted, trusted),
          QSslError(QSslError::UnableToVerifyFirstCertificate, trusted)},
         true},
        {"another server's certificate",
         stranger,
         {QSslError(QSslError::SelfSignedCertificate, stranger)},
         false},
        {"complaint about another certificate",
         trusted,
         {QSslError(QSslError::SelfSignedCertificate, stranger)},
         false},
        {"wrong host as well",
         trusted,
         {QSslError(QSslError::SelfSignedCertificate, trusted),
          QSslError(QSslError::HostNameMismatch, trusted)},
         false},
        {"expired", trusted, {QSslError(QSslError::CertificateExpired, trusted)}, false},
        {"no complaint", trusted, {}, false},
    };
    // These are the errors the first row accepts, so the refusal comes from nothing being trusted.
    // It has to run before set().
    EXPECT_FALSE(TrustedCertificate::answers(trusted, rows.front().errors)) << "nothing trusted yet";
    TrustedCertificate::set(trusted);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TrustedCertificate::answers(row.peer, row.errors), row.answered);
    }
    TrustedCertificate::set(QSslCertificate());
}

TEST(TrustCertificate, AFileThatIsNotOneCertificateIsRefusedAndChangesNothing) {
    QTemporaryDir folder;
    demo::SelfSignedCertificate first, second;
    const auto write = [&folder](const char* name, const std::string& content) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), qint64(content.size()));
        // The file is closed and its content written out when the lambda returns, before
        // trustCertificate reads it.
        return file.fileName();
    };
    struct Row {
        const char* name;
        QString path;
        QString errorContains;
    };
    // The last two rows are about the size limit: a valid certificate followed by 65 KiB of filler
    // is refused for its size alone, and reading /dev/zero would never finish if the amount read
    // were not bounded. In "no end" the first 200 characters keep the opening line but lose the
    // closing one.
    const std::vector<Row> rows = {
        {"no such file", folder.filePath("missing.pem"), "cannot read"},
        {"not PEM", write("text.pem", "just some text\n"), "exactly one PEM certificate"},
        {"empty", write("empty.pem", ""), "exactly one PEM certificate"},
        {"two certificates", write("two.pem", first.certificatePem() + second.certificatePem()),
         "exactly one PEM certificate"},
        {"not base64", write("garbled.pem", "-----BEGIN CERTIFICATE-----\n%%%%\n-----END CERTIFICATE-----\n"),
         "exactly one PEM certificate"},
        {"no end", write("cut.pem", first.certificatePem().substr(0, 200)), "exactly one PEM certificate"},
        {"a certificate in a huge file",
         write("huge.pem", first.certificatePem() + std::string(65 * 1024, '#')), "larger than a certificate"},
        {"a device that never ends", "/dev/zero", "larger than a certificate"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString error = trustCertificate(row.path);
        EXPECT_TRUE(error.contains(row.errorContains)) << error.toStdString();
        EXPECT_TRUE(error.contains(row.path)) << error.toStdString();
    }
    // Holds after all the rows: a refused file leaves nothing trusted, even where it began with a
    // valid certificate.
    EXPECT_TRUE(TrustedCertificate::get().isNull());
}

TEST(TrustCertificate, ABlockTheTlsLibraryCannotReadTrustsNothing) {
    QTemporaryDir folder;
    QFile file(folder.filePath("not-x509.pem"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Base64 of a DER sequence that is no certificate.
    file.write("-----BEGIN CERTIFICATE-----\nMAMCAQE=\n-----END CERTIFICATE-----\n");
    file.close();
    // No error, because the file has the outer form of one PEM block. That its content is no
    // certificate shows only in the null result of get().
    EXPECT_EQ(trustCertificate(file.fileName()), QString());
    EXPECT_TRUE(TrustedCertificate::get().isNull());
    TrustedCertificate::set(QSslCertificate());
}
