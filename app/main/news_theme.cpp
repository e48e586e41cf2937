/*
 * Builds the colour table of the light or dark theme and animates a NewsTheme from one to the
 * other. themeColors merges the generated scheme, the entries below and the news palette into one
 * array indexed by ThemeColor. Setting the mode or the desktop's preference leads to update, which
 * acts when the resulting brightness differs: it records the colours on show and starts the
 * animation. Each animation step blends from that record toward the new table and emits
 * colorsChanged.
 */
#include "main/news_theme.h"

#include "main/generated_color_scheme.h"
#include "news_ui/news_palette.h"

#include <QFontDatabase>
#include <QQmlEngine>

#include <optional>

namespace halcyra {

namespace {

// Both tables below fill this by position, so a field added or moved here must be added or moved
// in both. Values are 0xAARRGGBB: the light hover 0x0C18344F has alpha 12 of 255, about 5%. An
// empty optional leaves that role to the generated scheme.
struct ThemeEntries {
    QRgb seed;
    QRgb surface;
    std::optional<QRgb> primary, onPrimary, secondary;
    QRgb icon, card, scrollThumb, navigationBar, navigationIndicator, navigationSelected,
        navigationUnselected, hover, divider;
};

// The app's own entries; the dark theme also replaces three generated scheme roles.
constexpr ThemeEntries lightEntries{0xFF244D76, 0xFFF5F7FA, std::nullopt, std::nullopt, std::nullopt,
                                    0xFF627181, 0xFFFFFFFF, 0x40647485,   0xFFFFFFFF,   0x152D74B2,
                                    0xFF245F94, 0xFF627181, 0x0C18344F,   0x16182C40};
constexpr ThemeEntries darkEntries{0xFF777777, 0xFF000000, 0xFFD8D8D8, 0xFF000000, 0xFFB8B8B8,
                                   0xFFB7B7B7, 0xFF121212, 0x40B4C0CE, 0xFF101010, 0xFF2B2B2D,
                                   0xFFF2F2F2, 0xFFAAAAAA, 0x10FFFFFF, 0x18FFFFFF};

// Rounds each channel to the nearest whole number: alpha 12 toward 16 at 0.5 gives 14. Progress
// must stay between 0 and 1, because qRgba keeps only the low eight bits of a channel: 0 toward
// 255 at 1.1 gives 281, which wraps to 25.
QRgb blend(QRgb from, QRgb to, double progress) {
    auto channel = [progress](int a, int b) { return qRound(a + (b - a) * progress); };
    return qRgba(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
                 channel(qBlue(from), qBlue(to)), channel(qAlpha(from), qAlpha(to)));
}

const QString iconFontResource = QStringLiteral(":/fonts/material-icons-outlined.otf");

} // namespace

ThemeColors themeColors(bool dark) {
    const GeneratedColorScheme& scheme = dark ? generatedDarkScheme : generatedLightScheme;
    const ThemeEntries& entries = dark ? darkEntries : lightEntries;
    // Starts from zeros, so a ThemeColor without a set call below would come out fully
    // transparent.
    ThemeColors colors{};
    auto set = [&colors](ThemeColor which, QRgb value) { colors[static_cast<size_t>(which)] = value; };
    set(ThemeColor::surface, entries.surface);
    set(ThemeColor::onSurface, scheme.onSurface);
    set(ThemeColor::onSurfaceVariant, scheme.onSurfaceVariant);
    set(ThemeColor::primary, entries.primary.value_or(scheme.primary));
    set(ThemeColor::onPrimary, entries.onPrimary.value_or(scheme.onPrimary));
    set(ThemeColor::primaryContainer, scheme.primaryContainer);
    set(ThemeColor::onPrimaryContainer, scheme.onPrimaryContainer);
    set(ThemeColor::secondary, entries.secondary.value_or(scheme.secondary));
    set(ThemeColor::onSecondary, scheme.onSecondary);
    set(ThemeColor::secondaryContainer, scheme.secondaryContainer);
    set(ThemeColor::onSecondaryContainer, scheme.onSecondaryContainer);
    set(ThemeColor::tertiary, scheme.tertiary);
    set(ThemeColor::onTertiary, scheme.onTertiary);
    set(ThemeColor::error, scheme.error);
    set(ThemeColor::onError, scheme.onError);
    set(ThemeColor::outline, scheme.outline);
    set(ThemeColor::outlineVariant, scheme.outlineVariant);
    set(ThemeColor::surfaceContainer, scheme.surfaceContainer);
    set(ThemeColor::surfaceContainerHigh, scheme.surfaceContainerHigh);
    set(ThemeColor::inverseSurface, scheme.inverseSurface);
    set(ThemeColor::inverseOnSurface, scheme.inverseOnSurface);
    set(ThemeColor::icon, entries.icon);
    set(ThemeColor::card, entries.card);
    set(ThemeColor::scrollThumb, entries.scrollThumb);
    set(ThemeColor::navigationBar, entries.navigationBar);
    set(ThemeColor::navigationIndicator, entries.navigationIndicator);
    set(ThemeColor::navigationSelected, entries.navigationSelected);
    set(ThemeColor::navigationUnselected, entries.navigationUnselected);
    set(ThemeColor::hover, entries.hover);
    set(ThemeColor::divider, entries.divider);
    const NewsPaletteColors palette = newsPaletteColors(dark);
    set(ThemeColor::paletteSidebar, palette.sidebar);
    set(ThemeColor::paletteContent, palette.content);
    set(ThemeColor::paletteSurface, palette.surface);
    set(ThemeColor::paletteMuted, palette.muted);
    set(ThemeColor::paletteSelected, palette.selected);
    set(ThemeColor::paletteHover, palette.hover);
    set(ThemeColor::paletteHairline, palette.hairline);
    set(ThemeColor::paletteAccent, palette.accent);
    return colors;
}

ThemeColors blendThemeColors(const ThemeColors& from, const ThemeColors& to, double progress) {
    ThemeColors blended{};
    for (size_t i = 0; i < blended.size(); ++i)
        blended[i] = blend(from[i], to[i], progress);
    return blended;
}

// from_ is declared before shown_ and so is filled when shown_ copies it. It holds the light table
// to match dark_, which starts false.
NewsTheme::NewsTheme(QObject* parent)
    : QObject(parent), from_(themeColors(false)), shown_(from_),
      palette_(std::make_unique<NewsPalette>(*this)) {
    // palette_ owns the object; this mark keeps the QML engine from deleting it as well.
    QQmlEngine::setObjectOwnership(palette_.get(), QQmlEngine::CppOwnership);
    transition_.setDuration(transitionMs);
    transition_.setStartValue(0.0);
    transition_.setEndValue(1.0);
    connect(&transition_, &QVariantAnimation::valueChanged, this, [this](const QVariant& progress) {
        shown_ = blendThemeColors(from_, themeColors(dark_), progress.toDouble());
        emit colorsChanged();
    });
}

// Defined here, where NewsPalette is a complete type, because the unique_ptr has to delete it.
NewsTheme::~NewsTheme() = default;

void NewsTheme::setMode(ThemeMode mode) {
    mode_ = mode;
    update();
}

void NewsTheme::setSystemDark(bool dark) {
    systemDark_ = dark;
    update();
}

void NewsTheme::update() {
    const bool dark = mode_ == ThemeMode::dark || (mode_ == ThemeMode::system && systemDark_);
    // Going from dark to system on a dark desktop, for example, changes the mode but starts no
    // transition.
    if (dark == dark_)
        return;
    dark_ = dark;
    // A change in the middle of a transition starts from the colours shown at that moment.
    transition_.stop();
    from_ = shown_;
    emit darkChanged();
    // The steps blend from from_ toward the table for dark_, so both must be set before this.
    transition_.start();
}

QString NewsTheme::loadIconFont() {
    // Runs on the first call only; a failed load is kept too, so later calls return the same empty
    // name without another try.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(iconFontResource);
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

} // namespace halcyra
