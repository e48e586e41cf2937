#pragma once

#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QQuickTextDocument>

namespace halcyra {

// Typesetting and image sizes of the reader that its QML cannot express itself. QML reaches it as the
// singleton ReaderStyle.
class ReaderStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

  public:
    using QObject::QObject;

    // Sets the line height of every paragraph of `document` to `factor` times the font's own
    // (TextEdit has no lineHeight property of its own). Call it again after the text changes.
    Q_INVOKABLE static void setLineHeight(QQuickTextDocument* document, double factor);

    // The reader's font for text in `textLanguage` shown in the UI language `localeCode`: the families
    // of readerFontFamilies (CJK and Thai from Noto); `weight` as QML's Font weights (400, 700…).
    Q_INVOKABLE static QFont font(const QString& localeCode, const QString& textLanguage, bool serif,
                                  int pixelSize, int weight);

    // The size an image of the article of natural size `naturalWidth` × `naturalHeight` is drawn at in
    // a column `width` wide: its own aspect ratio, no wider than the column or than itself, at most
    // maxImageHeight high; 0 × 0 for an unknown size.
    static constexpr double maxImageHeight = 540;
    Q_INVOKABLE static QSizeF imageBox(int naturalWidth, int naturalHeight, double width);

    // An image (the lead image or one of the text) is drawn when there is one (`url`), it has not
    // failed to load and it has room (`height`); otherwise it takes no space.
    Q_INVOKABLE static bool imageShown(const QString& url, bool failed, double height);
    // An image's caption belongs to the picture: shown when there is one and the image has not failed
    // (a failed image draws nothing, and takes its caption with it).
    Q_INVOKABLE static bool captionShown(const QString& caption, bool imageFailed);

    // The label of the link to the publisher's page (originalLinkLabel) and the focus-reading
    // button's icon (focusModeIcon).
    Q_INVOKABLE static QString originalLinkLabel(const QString& originalStoryText,
                                                 const QString& publisherName);
    Q_INVOKABLE static QString focusModeIcon(bool focusMode);
};

} // namespace halcyra
