#include "main/server_url.h"

#include <gtest/gtest.h>

namespace halcyra {
namespace {

TEST(ServerUrl, HttpsAnywherePlainHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool acceptable;
    };
    const Case cases[] = {
        {"https://accounts.example", true},
        {"https://accounts.example:8443/base", true},
        {"HTTPS://accounts.example", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.12.0.9", true},
        {"http://[::1]:8080", true},
        {"http://localhost:8080", true},
        {"http://LOCALHOST", true},
        {"http://accounts.example", false},
        {"http://localhost.accounts.example", false},
        {"http://127.0.0.1.accounts.example", false},
        {"http://128.0.0.1", false},
        {"http://[::2]", false},
        {"http://0.0.0.0", false},
        {"ftp://127.0.0.1", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
        {"accounts.example", false},
        {"https://user:secret@accounts.example", false},
        {"https://user@accounts.example", false},
        {"http://user:secret@127.0.0.1:8080", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isAcceptableServerUrl(QUrl(QString::fromLatin1(c.url))), c.acceptable) << c.url;
}

} // namespace
} // namespace halcyra
