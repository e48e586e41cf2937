import QtQuick
import QtQuick.Controls

// Shown while App starts: only a centred circular progress indicator.
Item {
    BusyIndicator {
        anchors.centerIn: parent
        running: true
    }
}
