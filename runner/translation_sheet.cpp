/*
 * Shows a frameless, window-modal dialog of fixed size whose spinner is built from the QML text
 * held here. The constructor does all the work in order: window properties, place, content, show.
 * If the content cannot be built, the window still appears, empty, and indicator() stays null.
 */
#include "runner/translation_sheet.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace halcyra {

namespace {

// A vertical stack with insets 24 and spacing 16 whose one entry is the indicator, centred.
constexpr auto content = R"(
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

Pane {
    padding: 24
    property alias indicator: indicator
    ColumnLayout {
        anchors.fill: parent
        spacing: 16
        BusyIndicator {
            id: indicator
            running: true
            Layout.alignment: Qt.AlignCenter
        }
    }
}
)";

} // namespace

TranslationSheet::TranslationSheet(QWindow& parent, QQmlEngine& engine) {
    setFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setTransientParent(&parent);
    setModality(Qt::WindowModal);
    setMinimumSize(fixedSize);
    setMaximumSize(fixedSize);
    const QRect over = parent.geometry();
    // With a parent at x 100 and 1000 wide, the sheet starts at 100 + (1000 - 340) / 2 = 430.
    setGeometry(QRect(over.x() + (over.width() - fixedSize.width()) / 2,
                      over.y() + (over.height() - fixedSize.height()) / 2, fixedSize.width(),
                      fixedSize.height()));

    QQmlComponent component(&engine);
    component.setData(content, QUrl(QStringLiteral("qrc:/halcyra/runner/TranslationSheet.qml")));
    // A component that did not load must not be instantiated.
    if (component.isReady()) {
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (item) {
            // The QML engine must not collect the item. The QObject parent then deletes it with
            // the window, while the parent item is what makes it visible.
            QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
            item->setParent(contentItem());
            item->setParentItem(contentItem());
            item->setSize(fixedSize);
            indicator_ = item->property("indicator").value<QQuickItem*>();
        }
    }
    show();
}

} // namespace halcyra
