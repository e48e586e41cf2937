import QtQuick
import Halcyra

// Until this screen is drawn, its page names it.
PendingScreen {
    objectName: "readerScreen"
}
