import QtQuick
import Halcyra

// The place of one entry in the feed's list: a list item as high as the control inside it, which
// knows its row and the stories, heading or event of that row.
FocusScope {
    required property int index
    required property var stories
    required property string sectionKey
    required property var event
    property FeedViewController controller

    height: childrenRect.height
    Accessible.role: Accessible.ListItem
    Accessible.ignored: !visible

    // Runs the feed's open-story callback with the story `story` of this entry.
    function open(story: int): void {
        controller.openStory(index, story);
    }
}
