/*
 * Answers image paths from descriptions parsed once at construction. respond() looks the path up
 * and settles a failure status or a literal body at once; otherwise it takes the encoded image
 * from the cache, or has draw() paint it and then stores the result. draw() lays down the
 * gradient, then the shapes in their listed order, then the label and note, so later parts cover
 * earlier ones. The descriptions do not change after loading, so mutex_ guards just the cache.
 */
#include "tools/demo_server/demo_images.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace halcyra::demo {

namespace {

// "#rrggbbaa" as the generator writes it; Qt reads eight digits as "#aarrggbb".
QColor colourWithAlpha(const std::string& text) {
    // A seven-character text stays opaque; in "#ff000080" the last two digits give an alpha of
    // 128.
    QColor c = QColor::fromString(QString::fromStdString(text.substr(0, 7)));
    if (text.size() == 9)
        c.setAlpha(std::stoi(text.substr(7, 2), nullptr, 16));
    return c;
}

// Positions and sizes are fractions of the image, so a description scales with its width and
// height. A kind other than the three below draws nothing.
void drawShape(QPainter& painter, const nlohmann::json& shape, double width, double height) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourWithAlpha(shape.at("color").get<std::string>()));
    const std::string kind = shape.at("kind").get<std::string>();
    if (kind == "circle") {
        // The radius follows the longer side: r = 0.5 on a 400 by 200 image gives 0.5 * 400 * 0.6
        // = 120 pixels.
        const double radius = shape.at("r").get<double>() * std::max(width, height) * 0.6;
        painter.drawEllipse(
            QPointF(shape.at("x").get<double>() * width, shape.at("y").get<double>() * height), radius,
            radius);
    } else if (kind == "rect") {
        const QRectF box(shape.at("x").get<double>() * width, shape.at("y").get<double>() * height,
                         shape.at("w").get<double>() * width, shape.at("h").get<double>() * height);
        // The box turns about its own centre, so the origin moves there first; restore() keeps the
        // turn from reaching the next shape.
        painter.save();
        painter.translate(box.center());
        painter.rotate(shape.at("angle").get<double>());
        painter.drawRect(QRectF(-box.width() / 2, -box.height() / 2, box.width(), box.height()));
        painter.restore();
    } else if (kind == "triangle") {
        const auto& p = shape.at("points");
        painter.drawPolygon(QPolygonF({QPointF(p[0].get<double>() * width, p[1].get<double>() * height),
                                       QPointF(p[2].get<double>() * width, p[3].get<double>() * height),
                                       QPointF(p[4].get<double>() * width, p[5].get<double>() * height)}));
    }
}

// The label fills most of the width; the note under it says what the image is.
void drawLabel(QPainter& painter, const QString& label, const QString& note, int width, int height) {
    QFont font = painter.font();
    font.setBold(true);
    // For a height of 200 the label starts at 44 pixels and shrinks to 39, 35 and so on until it
    // fits, stopping at 6 even if it is still too wide.
    font.setPixelSize(std::max(6, height * 22 / 100));
    const int room = width * 88 / 100;
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(label) > room)
        font.setPixelSize(font.pixelSize() * 9 / 10);
    painter.setFont(font);
    const QRect area(0, 0, width, height);
    const int shadow = std::max(1, font.pixelSize() / 24);
    painter.setPen(QColor(0, 0, 0, 110));
    painter.drawText(area.translated(shadow, shadow), Qt::AlignCenter, label);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, label);

    QFont small = font;
    small.setBold(false);
    // Three tenths of the label size: 44 gives 13. A note that does not fit at 7 pixels is left
    // out.
    small.setPixelSize(std::max(1, font.pixelSize() * 30 / 100));
    while (small.pixelSize() >= 7 && QFontMetrics(small).horizontalAdvance(note) > room)
        small.setPixelSize(small.pixelSize() - 1);
    if (small.pixelSize() < 7)
        return;
    painter.setFont(small);
    // The note starts 0.6 of the label size below the middle: 100 + 26 = 126 for a height of 200
    // and a 44 pixel label.
    const QRect below(0, height / 2 + font.pixelSize() * 6 / 10, width, small.pixelSize() * 2);
    painter.setPen(QColor(255, 255, 255, 230));
    painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop, note);
}

} // namespace

DemoImages::DemoImages(const std::filesystem::path& descriptionFile) {
    std::ifstream in(descriptionFile);
    if (!in)
        throw std::runtime_error("no image descriptions in " + descriptionFile.string());
    descriptions_ = nlohmann::json::parse(in);
}

QByteArray DemoImages::draw(const nlohmann::json& description) {
    if (!description.contains("gradient"))
        return {};
    const int width = description.at("width").get<int>();
    const int height = description.at("height").get<int>();
    QImage image(width, height, QImage::Format_RGB32);
    {
        // The inner block destroys the painter before the image is encoded, so that painting has
        // ended by then.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double angle = description.at("angle").get<double>() * std::numbers::pi / 180.0;
        const QPointF centre(width / 2.0, height / 2.0);
        // Half of the gradient line. On a 400 by 200 image, angle 0 runs from (0, 100) to (400,
        // 100); 90 runs from top to bottom, since y grows downwards.
        const QPointF reach(std::cos(angle) * width / 2.0, std::sin(angle) * height / 2.0);
        QLinearGradient gradient(centre - reach, centre + reach);
        gradient.setColorAt(0, QColor::fromString(QString::fromStdString(description.at("gradient")[0])));
        gradient.setColorAt(1, QColor::fromString(QString::fromStdString(description.at("gradient")[1])));
        painter.fillRect(image.rect(), gradient);
        for (const auto& shape : description.at("shapes"))
            drawShape(painter, shape, width, height);
        drawLabel(painter, QString::fromStdString(description.value("label", "")),
                  QString::fromStdString(description.value("note", "")), width, height);
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    const bool png = description.value("format", "jpeg") == "png";
    image.save(&buffer, png ? "PNG" : "JPG", png ? 80 : 85); // PNG: light, quick compression
    return encoded;
}

std::optional<DemoImages::Response> DemoImages::respond(const std::string& path) {
    const auto found = descriptions_.find(path);
    if (found == descriptions_.end())
        return std::nullopt;
    const nlohmann::json& description = *found;
    Response response;
    response.status = description.value("status", 200);
    response.contentType = description.value("content_type", "text/plain; charset=utf-8");
    // A listed failure ignores the description's own content type and body.
    if (response.status != 200) {
        response.contentType = "text/plain; charset=utf-8";
        response.body = "not found\n";
        return response;
    }
    if (description.contains("body")) {
        response.body = QByteArray::fromStdString(description.at("body").get<std::string>());
        return response;
    }
    {
        std::lock_guard lock(mutex_);
        if (const auto cached = drawn_.find(path); cached != drawn_.end()) {
            response.body = cached->second;
            return response;
        }
    }
    // Drawn outside the lock: two requests for one new image may both draw it, which is harmless.
    response.body = draw(description);
    std::lock_guard lock(mutex_);
    // emplace() keeps an image that another request stored meanwhile. Paths without a description
    // have returned earlier, so the cache cannot outgrow the descriptions.
    drawn_.emplace(path, response.body);
    return response;
}

} // namespace halcyra::demo
