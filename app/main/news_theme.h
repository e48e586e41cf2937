#pragma once

#include "main/theme_mode.h"

Q_MOC_INCLUDE("news_ui/news_palette.h")

#include <QColor>
#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>

namespace halcyra {

class NewsPalette;

// The named colours of the app's theme: Material Design 3 scheme roles and the app's own entries.
enum class ThemeColor {
    surface,
    onSurface,
    onSurfaceVariant,
    primary,
    onPrimary,
    primaryContainer,
    onPrimaryContainer,
    secondary,
    onSecondary,
    secondaryContainer,
    onSecondaryContainer,
    tertiary,
    onTertiary,
    error,
    onError,
    outline,
    outlineVariant,
    surfaceContainer,
    surfaceContainerHigh,
    inverseSurface,
    inverseOnSurface,
    icon,
    card,
    scrollThumb,
    navigationBar,
    navigationIndicator,
    navigationSelected,
    navigationUnselected,
    hover,
    divider,
    // The news palette (NewsPalette), which moves with the rest of the theme.
    paletteSidebar,
    paletteContent,
    paletteSurface,
    paletteMuted,
    paletteSelected,
    paletteHover,
    paletteHairline,
    paletteAccent,
    count
};

using ThemeColors = std::array<QRgb, static_cast<size_t>(ThemeColor::count)>;

// The light or the dark theme's colours: the scheme generated from the theme's seed colour with the
// app's overrides, and the colours of icons, cards, scroll bars, navigation bar, hover and dividers.
// The theme does not depend on the UI language.
ThemeColors themeColors(bool dark);

// Every colour of `from` moved toward `to` by `progress` (0 to 1), each ARGB channel linearly.
ThemeColors blendThemeColors(const ThemeColors& from, const ThemeColors& to, double progress);

// The theme the frame draws with. The mode picks light or dark (system follows the desktop); a
// change between them moves every colour over `transitionMs`. Sizes are logical pixels.
class NewsTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged)
    Q_PROPERTY(QColor outline READ outline NOTIFY colorsChanged)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseOnSurface READ inverseOnSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor icon READ icon NOTIFY colorsChanged)
    Q_PROPERTY(QColor card READ card NOTIFY colorsChanged)
    Q_PROPERTY(QColor scrollThumb READ scrollThumb NOTIFY colorsChanged)
    Q_PROPERTY(QColor navigationBar READ navigationBar NOTIFY colorsChanged)
    Q_PROPERTY(QColor navigationIndicator READ navigationIndicator NOTIFY colorsChanged)
    Q_PROPERTY(QColor navigationSelected READ navigationSelected NOTIFY colorsChanged)
    Q_PROPERTY(QColor navigationUnselected READ navigationUnselected NOTIFY colorsChanged)
    Q_PROPERTY(QColor hover READ hover NOTIFY colorsChanged)
    Q_PROPERTY(QColor divider READ divider NOTIFY colorsChanged)
    Q_PROPERTY(int iconSize READ iconSize CONSTANT)
    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(int scrollBarThickness READ scrollBarThickness CONSTANT)
    Q_PROPERTY(int scrollBarRadius READ scrollBarRadius CONSTANT)
    Q_PROPERTY(int navigationIconSize READ navigationIconSize CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    Q_PROPERTY(halcyra::NewsPalette* palette READ palette CONSTANT)

  public:
    static constexpr int transitionMs = 200;

    explicit NewsTheme(QObject* parent = nullptr);
    ~NewsTheme() override;

    ThemeMode mode() const { return mode_; }
    void setMode(ThemeMode mode);
    // The desktop's preference, used while the mode is system.
    void setSystemDark(bool dark);
    bool dark() const { return dark_; }
    // Whether the colours are still moving toward the current theme.
    bool transitioning() const { return transition_.state() == QAbstractAnimation::Running; }

    QColor color(ThemeColor which) const { return QColor::fromRgba(shown_[static_cast<size_t>(which)]); }
    QColor surface() const { return color(ThemeColor::surface); }
    QColor onSurface() const { return color(ThemeColor::onSurface); }
    QColor onSurfaceVariant() const { return color(ThemeColor::onSurfaceVariant); }
    QColor primary() const { return color(ThemeColor::primary); }
    QColor onPrimary() const { return color(ThemeColor::onPrimary); }
    QColor primaryContainer() const { return color(ThemeColor::primaryContainer); }
    QColor onPrimaryContainer() const { return color(ThemeColor::onPrimaryContainer); }
    QColor secondary() const { return color(ThemeColor::secondary); }
    QColor onSecondary() const { return color(ThemeColor::onSecondary); }
    QColor secondaryContainer() const { return color(ThemeColor::secondaryContainer); }
    QColor onSecondaryContainer() const { return color(ThemeColor::onSecondaryContainer); }
    QColor tertiary() const { return color(ThemeColor::tertiary); }
    QColor onTertiary() const { return color(ThemeColor::onTertiary); }
    QColor error() const { return color(ThemeColor::error); }
    QColor onError() const { return color(ThemeColor::onError); }
    QColor outline() const { return color(ThemeColor::outline); }
    QColor outlineVariant() const { return color(ThemeColor::outlineVariant); }
    QColor surfaceContainer() const { return color(ThemeColor::surfaceContainer); }
    QColor surfaceContainerHigh() const { return color(ThemeColor::surfaceContainerHigh); }
    QColor inverseSurface() const { return color(ThemeColor::inverseSurface); }
    QColor inverseOnSurface() const { return color(ThemeColor::inverseOnSurface); }
    QColor icon() const { return color(ThemeColor::icon); }
    QColor card() const { return color(ThemeColor::card); }
    QColor scrollThumb() const { return color(ThemeColor::scrollThumb); }
    QColor navigationBar() const { return color(ThemeColor::navigationBar); }
    QColor navigationIndicator() const { return color(ThemeColor::navigationIndicator); }
    QColor navigationSelected() const { return color(ThemeColor::navigationSelected); }
    QColor navigationUnselected() const { return color(ThemeColor::navigationUnselected); }
    QColor hover() const { return color(ThemeColor::hover); }
    QColor divider() const { return color(ThemeColor::divider); }

    int iconSize() const { return 18; }
    int cardRadius() const { return 16; }
    int scrollBarThickness() const { return 4; }
    int scrollBarRadius() const { return 8; }
    int navigationIconSize() const { return 21; }
    // The family of the outlined icon font; empty when the font is not built in.
    QString iconFontFamily() const { return loadIconFont(); }
    // Adds the icon font to the application's fonts (once) and answers its family. Called before the
    // first window is made: a font added later makes every window lay out all of its text again.
    static QString loadIconFont();
    // The news screens' named colours of the current brightness.
    NewsPalette* palette() const { return palette_.get(); }

  signals:
    void darkChanged();
    void colorsChanged();

  private:
    void update();

    ThemeMode mode_ = ThemeMode::system;
    bool systemDark_ = false;
    bool dark_ = false;
    ThemeColors from_;
    ThemeColors shown_;
    QVariantAnimation transition_;
    std::unique_ptr<NewsPalette> palette_;
};

} // namespace halcyra
