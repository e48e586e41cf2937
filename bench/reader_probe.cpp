// Whole-program figures of the reader, measured inside the real program (the same AppDelegate,
// window and App as halcyra-news, pointed at a news server such as the demo server) and printed as
// "name: value" lines:
//
//   bench_reader_probe --measure open [--repeat N] [halcyra-news options]
//       For N stories (5 by default) of the Today feed's first page: the time from pushing the
//       reader to the first swapped frame that shows its text, first with an empty reader cache
//       (the publisher's page is downloaded and extracted) and then again from the reader cache.
//       Prints each time and the medians.
//   bench_reader_probe --measure memory [--stories N] [halcyra-news options]
//       Opens N stories (50 by default) one after another, each until its text is drawn, then
//       closes it; prints the resident memory (VmRSS) every ten stories and the peak (VmHWM).
//   bench_reader_probe --measure idle [--seconds S] [halcyra-news options]
//       Opens one story; once nothing has loaded for two seconds, the CPU time (user + system) the
//       process uses over S seconds (10 by default) and the frames drawn meanwhile.

#include "local_ranking/local_ranking_engine.h"
#include "main/news_app.h"
#include "main/news_navigator.h"
#include "main/pushed_reader_inputs.h"
#include "news_data/news_repository.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "probe_support.h"
#include "reader_screen/reader_screen.h"
#include "runner/main_window.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace halcyra;
using namespace halcyra::bench;
using namespace std::chrono_literals;

namespace {

NewsApp* rootOf(QQuickItem* frame) {
    QQmlExpression expression(qmlContext(frame), frame, QStringLiteral("NewsApp"));
    return qobject_cast<NewsApp*>(expression.evaluate().value<QObject*>());
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

QCoro::Task<> waitUntil(std::function<bool()> done) {
    while (!done()) {
        auto pause = QCoro::sleepFor(2ms);
        co_await std::move(pause);
    }
}

struct Probe {
    QString measure;
    int repeat = 5;
    int stories = 50;
    int seconds = 10;
    MainWindow* window = nullptr;
    NewsApp* app = nullptr;
    MacCorvaneWebCore webCore;

    // The reader being measured, and when its text was first drawn.
    QPointer<ReaderScreen> reader;
    bool frameShowsText = false;
    QElapsedTimer clock;
    qint64 textDrawnAtMs = -1;
    int framesSwapped = 0;

    bool readerShowsText() const {
        if (!reader || reader->loading() || !reader->hasResult() || reader->blocks()->rowCount() == 0)
            return false;
        QQuickItem* content = findItem(window->viewController().rootItem(), "readerContent");
        return content && content->isVisible() && findItem(content, "readerParagraph");
    }

    void onAnimated() { frameShowsText = readerShowsText(); }
    void onSwapped() {
        ++framesSwapped;
        if (frameShowsText && textDrawnAtMs < 0)
            textDrawnAtMs = clock.elapsed();
    }

    // Pushes a reader for `article` and returns the milliseconds to its first frame with text.
    QCoro::Task<double> open(NewsArticle article) {
        textDrawnAtMs = -1;
        clock.restart();
        reader = new ReaderScreen(pushedReaderInputs(*app, article, webCore));
        app->navigator()->push(QStringLiteral("ReaderScreen"), reader);
        window->update();
        const std::function<bool()> shown = [this] {
            return textDrawnAtMs >= 0 || (reader && !reader->loading() && !reader->hasResult());
        };
        auto showing = waitUntil(shown);
        co_await std::move(showing);
        co_return textDrawnAtMs >= 0 ? double(textDrawnAtMs) : -1.0;
    }

    QCoro::Task<> close() {
        const QPointer<ReaderScreen> closing = reader;
        app->navigator()->popToFirst();
        const std::function<bool()> closed = [closing] { return closing.isNull(); };
        auto closingDone = waitUntil(closed);
        co_await std::move(closingDone);
    }

    QCoro::Task<QList<NewsArticle>> storiesToRead(int count) {
        QList<NewsArticle> articles;
        for (const char* category : {"top", "world", "business", "technology", "science", "society",
                                     "culture", "sports", "health", "entertainment", "local"}) {
            const QString language = app->localeCode();
            const QString id = QString::fromLatin1(category);
            auto loading = app->repository()->page(language, id);
            const NewsRepository::PageResult page = co_await std::move(loading);
            for (const NewsArticle& article : page.page.items()) {
                if (articles.size() < count &&
                    std::none_of(articles.begin(), articles.end(), [&](const NewsArticle& a) {
                        return a.article_id() == article.article_id();
                    }))
                    articles.append(article);
            }
            if (articles.size() >= count)
                break;
        }
        co_return articles;
    }

    QCoro::Task<> run() {
        if (measure == u"open") {
            auto choosing = storiesToRead(repeat);
            const QList<NewsArticle> articles = co_await std::move(choosing);
            std::vector<double> network;
            std::vector<double> cached;
            for (const NewsArticle& article : articles) {
                auto openFromPage = open(article);
                const double downloaded = co_await std::move(openFromPage);
                auto closeFromPage = close();
                co_await std::move(closeFromPage);
                auto openFromCache = open(article);
                const double fromCache = co_await std::move(openFromCache);
                auto closeFromCache = close();
                co_await std::move(closeFromCache);
                std::printf("open %s: page %.1f ms, cache %.1f ms\n", qPrintable(article.article_id()),
                            downloaded, fromCache);
                network.push_back(downloaded);
                cached.push_back(fromCache);
            }
            std::printf("open_from_page_median_ms: %.1f over %zu\nopen_from_cache_median_ms: %.1f over %zu\n",
                        median(network), network.size(), median(cached), cached.size());
        } else if (measure == u"memory") {
            auto choosing = storiesToRead(stories);
            const QList<NewsArticle> articles = co_await std::move(choosing);
            std::printf("rss_kib_before: %ld\n", statusKiB("VmRSS"));
            int opened = 0;
            for (const NewsArticle& article : articles) {
                auto opening = open(article);
                co_await std::move(opening);
                auto closing = close();
                co_await std::move(closing);
                if (++opened % 10 == 0)
                    std::printf("rss_kib_after_%d: %ld\n", opened, statusKiB("VmRSS"));
            }
            std::printf("stories_opened: %d\npeak_rss_kib: %ld\n", opened, statusKiB("VmHWM"));
        } else {
            auto choosing = storiesToRead(1);
            const QList<NewsArticle> articles = co_await std::move(choosing);
            if (!articles.isEmpty()) {
                auto opening = open(articles.first());
                co_await std::move(opening);
            }
            auto settling = settled([] { return true; }, 2000ms, 2ms);
            co_await std::move(settling);
            auto idling = measureIdle(seconds, [this] { return framesSwapped; });
            co_await std::move(idling);
        }
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
};

int fail(const QString& message) {
    return probeFailed("bench_reader_probe", message);
}

} // namespace

int main(int argc, char** argv) {
    nameAsTheProgram();

    Probe probe;
    const ProbeCommandLine line = readCommandLine(argc, argv,
                                                  {QStringLiteral("--measure"), QStringLiteral("--repeat"),
                                                   QStringLiteral("--stories"), QStringLiteral("--seconds")});
    if (!line.error.isEmpty())
        return fail(line.error);
    probe.measure = line.own.value(QStringLiteral("--measure"), probe.measure);
    probe.repeat = int(line.number(QStringLiteral("--repeat"), probe.repeat));
    probe.stories = int(line.number(QStringLiteral("--stories"), probe.stories));
    probe.seconds = int(line.number(QStringLiteral("--seconds"), probe.seconds));
    if (!QStringList{QStringLiteral("open"), QStringLiteral("memory"), QStringLiteral("idle")}.contains(
            probe.measure))
        return fail(QStringLiteral("--measure must be one of open, memory, idle."));

    ProbedProgram program("bench_reader_probe", argv);
    if (!program.launch(line.program, 600s))
        return 2;
    probe.window = program.window();
    program.watchFrames([&probe] { probe.onAnimated(); }, [&probe] { probe.onSwapped(); });

    // The run starts once the root shows its first screen with a region.
    QTimer start;
    QObject::connect(&start, &QTimer::timeout, [&] {
        QQuickItem* frame = probe.window->viewController().rootItem();
        NewsApp* root = frame ? rootOf(frame) : nullptr;
        if (!root || !root->regionReady() || !findItem(frame, "shell"))
            return;
        start.stop();
        probe.app = root;
        probe.run();
    });
    start.start(20);
    return program.exec();
}
