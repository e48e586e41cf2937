#include "news_ui/dialog_question.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace halcyra {
namespace {

// Awaits `asking` and keeps the answer once it comes.
QCoro::Task<> keep(QCoro::Task<QString> asking, std::optional<QString>* into) {
    *into = co_await std::move(asking);
}

// A question asked while another is open waits for it instead of dismissing it, and is shown only
// after the first one's dialog has closed.
TEST(DialogQuestionTest, OneQuestionAtATimeInTheOrderAsked) {
    QStringList shown;
    std::unique_ptr<DialogQuestion> question;
    question = std::make_unique<DialogQuestion>([&] { shown.append(question->dialog()); });
    std::optional<QString> first, second, third;
    keep(question->ask(QStringLiteral("reason"), {}, QStringLiteral("because")), &first);
    keep(question->ask(QStringLiteral("download"), QStringLiteral("fr")), &second);
    keep(question->ask(QStringLiteral("download"), QStringLiteral("de")), &third);
    EXPECT_EQ(shown, QStringList({"reason"}));
    EXPECT_EQ(question->reason(), u"because");

    question->answer(QStringLiteral("ok"));
    EXPECT_EQ(shown, QStringList({"reason", ""})) << "closed before the next is shown";
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value() && question->dialog() == u"download"; }));
    EXPECT_EQ(*first, u"ok");
    EXPECT_EQ(question->language(), u"fr");
    EXPECT_FALSE(second.has_value());

    question->answer(QStringLiteral("yes"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.has_value() && question->language() == u"de"; }));
    EXPECT_EQ(*second, u"yes");
    EXPECT_EQ(shown, QStringList({"reason", "", "download", "", "download"}));

    // The end of the screen dismisses what is open and what waits.
    keep(question->ask(QStringLiteral("clear")), &first);
    first.reset();
    question.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value() && third.has_value(); }));
    EXPECT_EQ(*first, QString());
    EXPECT_EQ(*third, QString());
}

} // namespace
} // namespace halcyra
