#include "runner/runner_options.h"

#include <gtest/gtest.h>

using namespace halcyra;

namespace {

struct Row {
    const char* name;
    QStringList arguments;
    QList<std::pair<QString, QString>> environment;
    QString errorContains;  // empty: the command line is valid
    RunnerOptions expected; // compared when valid
};

RunnerOptions expect(std::function<void(RunnerOptions&)> change) {
    RunnerOptions options;
    options.deployment = {QStringLiteral("https://news.example"), QString()};
    change(options);
    return options;
}

} // namespace

TEST(RunnerOptions, CommandLineTable) {
    const DeploymentSettings builtIn{QStringLiteral("https://news.example"), QString()};
    const RunnerOptions defaults = expect([](RunnerOptions&) {});
    const std::vector<Row> rows = {
        {"nothing given", {}, {}, {}, defaults},
        {"every option",
         {"--data-dir", "/tmp/halcyra data", "--news-server", "https://cdn.example/base", "--account-server",
          "http://127.0.0.1:8080", "--window-size", "800x600", "--screenshot", "shot.png"},
         {},
         {},
         expect([](RunnerOptions& o) {
             o.dataDirectory = "/tmp/halcyra data";
             o.deployment = {"https://cdn.example/base", "http://127.0.0.1:8080"};
             o.windowSize = QSize(800, 600);
             o.screenshotPath = "shot.png";
         })},
        {"values after =", {"--window-size=1024x768"}, {}, {}, expect([](RunnerOptions& o) {
             o.windowSize = QSize(1024, 768);
         })},
        {"environment when no option",
         {},
         {{"HALCYRA_NEWS_SERVER", "http://localhost:9000"}, {"HALCYRA_ACCOUNT_SERVER", "https://id.example"}},
         {},
         expect([](RunnerOptions& o) {
             o.deployment = {"http://localhost:9000", "https://id.example"};
         })},
        {"option wins over environment",
         {"--news-server", "https://option.example"},
         {{"HALCYRA_NEWS_SERVER", "http://plain.example"}},
         {},
         expect([](RunnerOptions& o) { o.deployment.newsServer = "https://option.example"; })},
        {"empty environment keeps the built-in default", {}, {{"HALCYRA_NEWS_SERVER", ""}}, {}, defaults},
        {"empty option means no server", {"--news-server="}, {}, {}, expect([](RunnerOptions& o) {
             o.deployment.newsServer.clear();
         })},
        {"IPv6 loopback over http",
         {"--account-server", "http://[::1]:7000/"},
         {},
         {},
         expect([](RunnerOptions& o) { o.deployment.accountServer = "http://[::1]:7000/"; })},
        {"translation server",
         {"--translation-server", "http://[::1]:5001/lt"},
         {},
         {},
         expect([](RunnerOptions& o) { o.translationServer = "http://[::1]:5001/lt"; })},
        {"translation server from the environment",
         {},
         {{"HALCYRA_TRANSLATION_SERVER", "https://translate.example"}},
         {},
         expect([](RunnerOptions& o) { o.translationServer = "https://translate.example"; })},
        {"no translation", {"--translation-server="}, {}, {}, expect([](RunnerOptions& o) {
             o.translationServer.clear();
         })},
        {"certificate to trust",
         {"--trust-cert", "/tmp/demo/certificate.pem"},
         {},
         {},
         expect([](RunnerOptions& o) { o.trustedCertificate = "/tmp/demo/certificate.pem"; })},
        {"certificate to trust from the environment",
         {},
         {{"HALCYRA_TRUST_CERT", "demo.pem"}},
         {},
         expect([](RunnerOptions& o) {
             o.trustedCertificate = "demo.pem";
             o.trustedCertificateFromEnvironment = true;
         })},
        {"certificate option wins over the environment",
         {"--trust-cert=mine.pem"},
         {{"HALCYRA_TRUST_CERT", "demo.pem"}},
         {},
         expect([](RunnerOptions& o) { o.trustedCertificate = "mine.pem"; })},
        {"help", {"--help"}, {}, {}, expect([](RunnerOptions& o) {
             o.action = RunnerOptions::Action::showHelp;
             o.deployment = {};
         })},
        {"version", {"--version"}, {}, {}, expect([](RunnerOptions& o) {
             o.action = RunnerOptions::Action::showVersion;
             o.deployment = {};
         })},

        {"unknown option", {"--fullscreen"}, {}, "Unknown option 'fullscreen'", {}},
        {"Qt's own option", {"-platform", "xcb"}, {}, "Unknown option", {}},
        {"stray argument", {"news.sqlite"}, {}, "Unexpected argument 'news.sqlite'", {}},
        {"missing value", {"--data-dir"}, {}, "Missing value after '--data-dir'", {}},
        {"empty data folder", {"--data-dir="}, {}, "--data-dir", {}},
        {"empty screenshot", {"--screenshot="}, {}, "--screenshot", {}},
        {"empty certificate", {"--trust-cert="}, {}, "--trust-cert", {}},
        {"size without height", {"--window-size", "800"}, {}, "--window-size", {}},
        {"size of zero", {"--window-size", "0x600"}, {}, "--window-size", {}},
        {"size with three parts", {"--window-size", "800x600x2"}, {}, "--window-size", {}},
        {"negative size", {"--window-size", "-800x600"}, {}, "--window-size", {}},
        {"absurd size", {"--window-size", "99999x600"}, {}, "--window-size", {}},
        {"plain http to a remote host", {"--news-server", "http://news.example"}, {}, "--news-server", {}},
        {"a host that only starts like loopback",
         {"--news-server", "http://localhost.evil.example"},
         {},
         "https",
         {}},
        {"plain http from the environment",
         {},
         {{"HALCYRA_ACCOUNT_SERVER", "http://10.0.0.8"}},
         "HALCYRA_ACCOUNT_SERVER",
         {}},
        {"other scheme", {"--account-server", "ftp://files.example"}, {}, "--account-server", {}},
        {"no host", {"--news-server", "https://"}, {}, "not a valid URL", {}},
        {"plain http to a remote translation server",
         {"--translation-server", "http://192.168.1.20:5000"},
         {},
         "--translation-server",
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QProcessEnvironment environment;
        for (const auto& [name, value] : row.environment)
            environment.insert(name, value);
        const ParsedRunnerOptions parsed =
            parseRunnerOptions(QStringList{"halcyra-news"} + row.arguments, environment, builtIn);
        if (!row.errorContains.isEmpty()) {
            EXPECT_TRUE(parsed.error.contains(row.errorContains)) << parsed.error.toStdString();
            continue;
        }
        ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
        const RunnerOptions& o = parsed.options;
        EXPECT_EQ(o.action, row.expected.action);
        EXPECT_EQ(o.dataDirectory, row.expected.dataDirectory);
        EXPECT_EQ(o.deployment.newsServer, row.expected.deployment.newsServer);
        EXPECT_EQ(o.deployment.accountServer, row.expected.deployment.accountServer);
        EXPECT_EQ(o.windowSize, row.expected.windowSize);
        EXPECT_EQ(o.screenshotPath, row.expected.screenshotPath);
        EXPECT_EQ(o.translationServer, row.expected.translationServer);
        EXPECT_EQ(o.trustedCertificate, row.expected.trustedCertificate);
        EXPECT_EQ(o.trustedCertificateFromEnvironment, row.expected.trustedCertificateFromEnvironment);
    }
}

// A user name or password in a server's address is refused, and the refusal never repeats it.
TEST(RunnerOptions, AnAddressWithAPasswordIsRefusedWithoutRepeatingIt) {
    for (const char* url : {"https://ann:hunter2@id.example", "http://ann:hunter2@127.0.0.1:8080",
                            "https://ann:hunter2@id.example:port"}) {
        SCOPED_TRACE(url);
        const ParsedRunnerOptions parsed =
            parseRunnerOptions({"halcyra-news", "--account-server", url}, {}, DeploymentSettings{});
        EXPECT_TRUE(parsed.error.contains("must not hold a user name or password")) << parsed.error.toStdString();
        EXPECT_FALSE(parsed.error.contains("hunter2")) << parsed.error.toStdString();
    }
}

TEST(RunnerOptions, ARefusedBuiltInDefaultIsReported) {
    const ParsedRunnerOptions parsed = parseRunnerOptions(
        {"halcyra-news"}, {}, DeploymentSettings{{}, QStringLiteral("http://accounts.example")});
    EXPECT_TRUE(parsed.error.contains("built-in default for --account-server")) << parsed.error.toStdString();
}
