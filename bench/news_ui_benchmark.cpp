// The story cards and images of the news screens: making the cards of 300 stories (publisher name and
// publication time in the UI locale), and decoding a 1600 x 900 JPEG at the size a 700-wide card draws
// it, against decoding it whole (the peer: what an image element without a size does).
#include "news_image_cache/news_image_decode.h"
#include "news_ui/story_card.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using halcyra::NewsArticle;
using halcyra::StoryCard;

QList<NewsArticle> stories(int count) {
    QList<NewsArticle> out;
    const QDateTime start(QDate(2026, 12, 15), QTime(6, 0), Qt::OffsetFromUTC, 3600);
    for (int i = 0; i < count; ++i)
        out.append(
            NewsArticle(NewsArticle::Fields{.article_id = QString::number(i),
                                            .source_name = QStringLiteral("Publisher %1 · Desk").arg(i % 40),
                                            .title = QStringLiteral("Story number %1 of the day").arg(i),
                                            .published_at = start.addSecs(-97 * i)}));
    return out;
}

void cardsFor300Stories(benchmark::State& state, const QLocale& locale) {
    const QList<NewsArticle> articles = stories(300);
    for (auto _ : state) {
        QList<StoryCard> cards;
        cards.reserve(articles.size());
        for (const NewsArticle& article : articles)
            cards.append(StoryCard::make(article, locale));
        benchmark::DoNotOptimize(cards);
    }
}
BENCHMARK_CAPTURE(cardsFor300Stories, en, QLocale(QLocale::English))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(cardsFor300Stories, th, QLocale(QLocale::Thai))->Unit(benchmark::kMicrosecond);

// A photograph-like JPEG file (smooth gradients and a few shapes), written once.
const QString& photo() {
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage image(1600, 900, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 1600, 900);
        gradient.setColorAt(0, QColor(40, 90, 160));
        gradient.setColorAt(1, QColor(230, 180, 120));
        painter.fillRect(image.rect(), gradient);
        for (int i = 0; i < 40; ++i)
            painter.fillRect(QRect(i * 37 % 1600, i * 53 % 900, 120, 80),
                             QColor::fromHsv(i * 9 % 360, 120, 200));
        painter.end();
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        image.save(file, "JPEG", 85);
        return file;
    }();
    return path;
}

void decodeAtDrawnSize(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(halcyra::decodeNewsImage(photo(), QSize(700, 394), {false, 12}));
}
BENCHMARK(decodeAtDrawnSize)->Unit(benchmark::kMillisecond);

void decodeThumbnail(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(halcyra::decodeNewsImage(photo(), QSize(112, 84), {true, 8}));
}
BENCHMARK(decodeThumbnail)->Unit(benchmark::kMillisecond);

void decodeWhole(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(QImage(photo()));
}
BENCHMARK(decodeWhole)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
