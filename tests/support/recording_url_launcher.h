#pragma once

// A URL launcher for tests: records every question and launch, and answers as the test set it up
// (a registered handler or not; a launch accepted, refused or failing; optionally after a delay).

#include "news_web_core/url_launcher.h"

#include <QList>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <stdexcept>

namespace halcyra::testing {

class RecordingUrlLauncher : public UrlLauncher {
  public:
    enum class Answer { yes, no, fail };

    Answer registered = Answer::yes;
    Answer launches = Answer::yes;
    std::chrono::milliseconds delay{0};

    QList<QUrl> queried;
    QList<QUrl> launched;

    QCoro::Task<bool> canLaunch(QUrl url) override {
        queried.append(url);
        auto answering = answer(registered);
        co_return co_await std::move(answering);
    }
    QCoro::Task<bool> launch(QUrl url) override {
        launched.append(url);
        auto answering = answer(launches);
        co_return co_await std::move(answering);
    }

  private:
    QCoro::Task<bool> answer(Answer answer) {
        if (delay.count() > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(delay);
            co_await timer;
        }
        if (answer == Answer::fail)
            throw std::runtime_error("launcher failed");
        co_return answer == Answer::yes;
    }
};

} // namespace halcyra::testing
