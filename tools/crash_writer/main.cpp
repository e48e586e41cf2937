// Writes to the store in the data folder, one change after another, until it is killed. After each
// change's commit has returned it prints one line naming the change and flushes, so that whoever reads
// the lines knows which changes the store has taken for good:
//
//   halcyra-crash-writer WORKLOAD FOLDER FIRST
//
//   story    "saved ID": a new story saved with progress 0.5; every third change also
//            "read ID": an earlier story of this run marked read and read later
//   index    "cached KEY": a news index document (with the cache's prune)
//   reader   "reader ID": a reader result (with the cache's eviction)
//   events   "event ID": a recommendation event (with the trim to the newest rows)
//   upgrade  "upgraded" once open() has brought the file to the current schema, then as story
//
// Before it opens the store it prints "opening".
//
// Ids and keys are numbered from FIRST, so that the runs on one file never reuse them. The body of
// every cached document and result is crashBody() (crash_body.h), so a reader can tell a torn row from a
// whole one.

#include "local_store/local_news_store.h"
#include "news_data/news_article.h"
#include "tools/crash_writer/crash_body.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

using namespace halcyra;

namespace {

void report(const char* what, const QString& id) {
    std::printf("%s %s\n", what, qPrintable(id));
    std::fflush(stdout);
}

NewsArticle article(const QString& id) {
    return NewsArticle({.article_id = id,
                        .source_id = QStringLiteral("crash"),
                        .title = id,
                        .language = QStringLiteral("en"),
                        .category = QStringLiteral("world")});
}

[[noreturn]] void writeStories(LocalNewsStore& store, qint64 first) {
    for (qint64 n = first;; ++n) {
        const QString id = QStringLiteral("s%1").arg(n);
        store.updateStory(article(id), {.saved = true, .progress = 0.5});
        report("saved", id);
        if ((n - first) % 3 == 2) {
            const QString earlier = QStringLiteral("s%1").arg(n - 2);
            store.updateStory(article(earlier), {.readLater = true, .read = true});
            report("read", earlier);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: halcyra-crash-writer story|index|reader|events|upgrade FOLDER FIRST\n");
        return 2;
    }
    const QString workload = QString::fromLocal8Bit(argv[1]);
    const qint64 first = QByteArray(argv[3]).toLongLong();
    LocalNewsStore store(QString::fromLocal8Bit(argv[2]));
    report("opening", QString());
    store.open();
    if (workload == QLatin1String("upgrade")) {
        report("upgraded", QString());
        writeStories(store, first);
    }
    if (workload == QLatin1String("story"))
        writeStories(store, first);
    for (qint64 n = first;; ++n) {
        const QString id = QStringLiteral("c%1").arg(n);
        if (workload == QLatin1String("index")) {
            const QString key = QStringLiteral("global/en/") + id;
            store.cachePage(key, crashBody(key, n));
            report("cached", key);
        } else if (workload == QLatin1String("reader")) {
            store.cacheReader(id, QStringLiteral("https://news.example/") + id, crashBody(id, n));
            report("reader", id);
        } else if (workload == QLatin1String("events")) {
            store.recordRecommendationEvent(article(id), QStringLiteral("open"), 1.0);
            report("event", id);
        } else {
            std::fprintf(stderr, "unknown workload %s\n", argv[1]);
            return 2;
        }
    }
}
