import QtQuick
import Halcyra

// Reading text that can be selected and copied: read-only, wrapped, at `lineHeight` times the font's
// line height. Screen readers meet it as a heading or as a paragraph, in reading order. A click takes
// the keyboard focus, so that the copy key reaches the text; every other key (the reader's scroll
// and back keys) passes on to the reader around it.
TextEdit {
    id: text

    property real lineHeight: 1
    property bool heading: false

    readOnly: true
    selectByMouse: true
    selectByKeyboard: false
    persistentSelection: false
    activeFocusOnPress: true
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    color: NewsApp.theme.onSurface
    selectionColor: NewsApp.theme.primaryContainer
    selectedTextColor: NewsApp.theme.onPrimaryContainer
    Accessible.role: heading ? Accessible.Heading : Accessible.Paragraph
    Accessible.name: text.text
    Accessible.readOnly: true

    onTextChanged: ReaderStyle.setLineHeight(textDocument, lineHeight)
    onLineHeightChanged: ReaderStyle.setLineHeight(textDocument, lineHeight)
    Component.onCompleted: ReaderStyle.setLineHeight(textDocument, lineHeight)

    // Copy with the keyboard while the text has a selection.
    Keys.onPressed: event => {
        if (event.matches(StandardKey.Copy) && selectedText.length > 0) {
            copy();
            event.accepted = true;
        }
    }
}
