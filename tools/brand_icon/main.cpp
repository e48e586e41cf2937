// halcyra-brand-icon: renders the brand drawing (an SVG file) as the program's brand image and as
// its desktop icons, each drawn at its own size from the drawing (never scaled down from a bitmap).
//
//   halcyra-brand-icon DRAWING.svg OUTPUT_DIR APP_ID
//
// writes OUTPUT_DIR/news-icon-source.png (256 × 256) and, for each size of the hicolor icon theme
// the desktops look for, OUTPUT_DIR/hicolor/<size>x<size>/apps/APP_ID.png. Exits with 1 and one line
// on stderr when the drawing cannot be read or a file cannot be written.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <array>
#include <cstdio>

namespace {

// The app bar draws the brand image 42 px wide: 256 px covers six times that for dense screens, and
// a PNG is decoded whole before it is scaled (1024 px took a sixteenth of a second at every start).
constexpr int brandImageSize = 256;
constexpr std::array iconSizes{16, 22, 24, 32, 48, 64, 96, 128, 256, 512};

int fail(const QString& message) {
    std::fprintf(stderr, "halcyra-brand-icon: %s\n", qPrintable(message));
    return 1;
}

QImage render(QSvgRenderer& drawing, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing.render(&painter, QRectF(0, 0, size, size));
    return image;
}

bool write(const QImage& image, const QString& path) {
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path, "PNG");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return fail(QStringLiteral("usage: halcyra-brand-icon DRAWING.svg OUTPUT_DIR APP_ID"));
    const QString drawingPath = QString::fromLocal8Bit(argv[1]);
    const QDir output(QString::fromLocal8Bit(argv[2]));
    const QString appId = QString::fromLocal8Bit(argv[3]);

    QSvgRenderer drawing(drawingPath);
    if (!drawing.isValid())
        return fail(QStringLiteral("cannot read the drawing %1").arg(drawingPath));

    const QString brandPath = output.filePath(QStringLiteral("news-icon-source.png"));
    if (!write(render(drawing, brandImageSize), brandPath))
        return fail(QStringLiteral("cannot write %1").arg(brandPath));
    for (const int size : iconSizes) {
        const QString path =
            output.filePath(QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(appId));
        if (!write(render(drawing, size), path))
            return fail(QStringLiteral("cannot write %1").arg(path));
    }
    return 0;
}
