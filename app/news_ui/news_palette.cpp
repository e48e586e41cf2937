/*
 * Defines the light and dark colour sets and exposes the theme's current colours to QML. The
 * getters do not read the sets: they ask the theme at each call, and its colorsChanged is passed
 * on as changed, which makes bindings read them again.
 */
#include "news_ui/news_palette.h"

#include "main/news_theme.h"

namespace halcyra {

NewsPaletteColors newsPaletteColors(bool dark) {
    // The values follow the member order of NewsPaletteColors, as 0xAARRGGBB. Light entries that
    // do not start with FF are translucent and mix with what lies beneath.
    if (dark)
        return {0xFF000000, 0xFF000000, 0xFF121212, 0xFFA6A6A6,
                0xFF2B2B2D, 0xFF1B1B1D, 0xFF242424, 0xFFE5E5E5};
    return {0xFFEEF2F6, 0xFFFAFBFD, 0xFFFFFFFF, 0xFF627181, 0x152D74B2, 0x0C18344F, 0x16182C40, 0xFF245F94};
}

// Only a reference is kept, so the theme must outlive the palette.
NewsPalette::NewsPalette(const NewsTheme& theme) : theme_(theme) {
    connect(&theme, &NewsTheme::colorsChanged, this, &NewsPalette::changed);
}

QColor NewsPalette::sidebar() const {
    return theme_.color(ThemeColor::paletteSidebar);
}
QColor NewsPalette::content() const {
    return theme_.color(ThemeColor::paletteContent);
}
QColor NewsPalette::surface() const {
    return theme_.color(ThemeColor::paletteSurface);
}
QColor NewsPalette::muted() const {
    return theme_.color(ThemeColor::paletteMuted);
}
QColor NewsPalette::selected() const {
    return theme_.color(ThemeColor::paletteSelected);
}
QColor NewsPalette::hover() const {
    return theme_.color(ThemeColor::paletteHover);
}
QColor NewsPalette::hairline() const {
    return theme_.color(ThemeColor::paletteHairline);
}
QColor NewsPalette::accent() const {
    return theme_.color(ThemeColor::paletteAccent);
}

} // namespace halcyra
