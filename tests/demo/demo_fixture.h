#pragma once

// The demo server running in this test program, over https, trusted the way the program's --trust-cert
// trusts it, with a repository over a fresh database in a temporary folder.

#include "local_store/local_news_store.h"
#include "news_data/news_repository.h"
#include "runner/trust_certificate.h"
#include "support/task_result.h"
#include "tools/demo_server/demo_server.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <optional>
#include <thread>

namespace halcyra::testing {

class DemoFixture : public ::testing::Test {
  protected:
    struct Running {
        demo::DemoServer server;
        std::thread thread;

        Running() {
            if (!server.bind())
                throw std::runtime_error("the demo server cannot bind a loopback port");
            thread = std::thread([this] { server.listen(); });
            while (!server.isRunning())
                std::this_thread::yield();
        }
        ~Running() {
            server.stop();
            thread.join();
        }
    };

    static void SetUpTestSuite() {
        demo_ = new Running();
        ASSERT_EQ(trustCertificate(QString::fromStdString(demo_->server.certificatePath().string())),
                  QString());
    }
    static void TearDownTestSuite() {
        delete demo_;
        demo_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        store.open();
    }

    static demo::DemoServer& server() { return demo_->server; }
    static QString origin() { return QString::fromStdString(server().origin()); }

    // A file the generator wrote: pages.json, images.json, ...
    static nlohmann::json generated(const char* name) {
        std::ifstream in(server().dataDirectory() / name);
        return nlohmann::json::parse(in);
    }

    // The request path of a URL on the demo server, or none for a URL elsewhere.
    static std::optional<std::string> demoPath(const QString& url) {
        if (!url.startsWith(origin() + QLatin1Char('/')))
            return std::nullopt;
        return QUrl(url).path().toStdString();
    }

    // Every page of an index of a content language ("all" or a language code), following next_cursor;
    // fails the test when a page does not come from the server.
    QList<NewsArticle> wholeIndex(const QString& language, const QString& category, int* pages = nullptr) {
        repository.setContentLanguage(language);
        QList<NewsArticle> stories;
        std::optional<QString> cursor;
        int count = 0;
        do {
            const auto result = runTask(repository.page(language, category, cursor));
            EXPECT_TRUE(result.succeeded()) << language.toStdString() << " " << category.toStdString() << " "
                                            << result.errorText().toStdString();
            if (!result.succeeded())
                break;
            EXPECT_FALSE(result.value->fromCache) << language.toStdString() << " " << category.toStdString();
            stories += result.value->page.items();
            cursor = result.value->page.next_cursor();
            ++count;
        } while (cursor && count < 50);
        if (pages)
            *pages = count;
        return stories;
    }

    QTemporaryDir folder;
    LocalNewsStore store{folder.path()};
    NewsRepository repository{store, origin()};

  private:
    static inline Running* demo_ = nullptr;
};

} // namespace halcyra::testing
