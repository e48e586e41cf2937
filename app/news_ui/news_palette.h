#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

class NewsTheme;

// The eight named colours of the news screens, one set for a light theme and one for a dark theme.
struct NewsPaletteColors {
    QRgb sidebar;  // sidebar background
    QRgb content;  // content area beside the rail or sidebar
    QRgb surface;  // base under the skeleton blocks
    QRgb muted;    // secondary text, unselected icons and labels
    QRgb selected; // selected pill or sidebar row; event teaser box
    QRgb hover;    // hovered pill, row or tile; skeleton tint; retry button
    QRgb hairline; // dividers and outlines
    QRgb accent;   // publisher labels, selected icons, the teaser's heading

    bool operator==(const NewsPaletteColors&) const = default;
};

NewsPaletteColors newsPaletteColors(bool dark);

// The palette of the theme's current brightness, as QML reads it (NewsApp.theme.palette). Its colours
// move with the theme's own when it changes between light and dark.
class NewsPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the theme")
    Q_PROPERTY(QColor sidebar READ sidebar NOTIFY changed)
    Q_PROPERTY(QColor content READ content NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor muted READ muted NOTIFY changed)
    Q_PROPERTY(QColor selected READ selected NOTIFY changed)
    Q_PROPERTY(QColor hover READ hover NOTIFY changed)
    Q_PROPERTY(QColor hairline READ hairline NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)

  public:
    explicit NewsPalette(const NewsTheme& theme);

    QColor sidebar() const;
    QColor content() const;
    QColor surface() const;
    QColor muted() const;
    QColor selected() const;
    QColor hover() const;
    QColor hairline() const;
    QColor accent() const;

  signals:
    void changed();

  private:
    const NewsTheme& theme_;
};

} // namespace halcyra
