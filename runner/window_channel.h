#pragma once

#include <QString>

class QWindow;

namespace halcyra {

class BinaryMessenger;

// The channel on which App controls its window.
//
//   "setTitle" with a text  -> the window's title becomes the text; success with no value
//                              (also when the window is gone: then nothing changes)
//   anything else           -> not implemented, nothing changes
inline const QString windowChannelName = QStringLiteral("net.halcyra.news/window");

// Installs the channel's handler on `messenger`. The handler holds the window weakly.
void installWindowChannel(BinaryMessenger& messenger, QWindow* window);

} // namespace halcyra
