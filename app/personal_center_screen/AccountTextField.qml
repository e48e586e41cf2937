import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// A text field of the sign-in form under its visible label; the label is also the field's name for
// screen readers. `value` is what the controller holds; edits go out through edited().
Column {
    id: field

    property alias label: caption.text
    property string value
    property alias input: input
    readonly property NewsPalette colors: NewsApp.theme.palette

    signal edited(string text)
    signal accepted

    spacing: 6

    PlainText {
        id: caption
        width: parent.width
        color: NewsApp.theme.onSurface
        font.pixelSize: 13
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
    TextField {
        id: input
        width: parent.width
        text: field.value
        color: NewsApp.theme.onSurface
        font.pixelSize: 16
        leftPadding: 14
        rightPadding: 14
        topPadding: 12
        bottomPadding: 12
        selectByMouse: true
        Accessible.role: Accessible.EditableText
        Accessible.name: field.label
        // Also as its description: some screen readers are not told the name of a password field.
        Accessible.description: field.label
        Accessible.ignored: !field.visible

        onTextEdited: field.edited(text)
        onAccepted: field.accepted()

        background: Rectangle {
            radius: 8
            color: "transparent"
            border.width: input.activeFocus ? 2 : 1
            border.color: input.activeFocus ? field.colors.accent : NewsApp.theme.outline
        }
    }
}
