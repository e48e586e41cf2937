import QtQuick

// The kit's text: always plain. Headlines, summaries, names, captions and messages come from outside
// (publishers, feeds, servers); shown as written, markup in them never styles the text or makes the
// program load an address. Every text of the screens is one of these.
Text {
    textFormat: Text.PlainText
    // A screen reader meets only what is shown, and never an empty text.
    Accessible.ignored: !visible || text.length === 0
}
