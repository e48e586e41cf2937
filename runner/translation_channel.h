#pragma once

#include <QString>

namespace halcyra {

class BinaryMessenger;
class MainWindow;

// The channel on which App asks the host to translate. The argument is a map from texts; every
// error comes with no details.
//
//   "convertChinese" {"text", "target"}  -> the text in Traditional script when the target is
//                                           exactly "zh-Hant", else in Simplified script;
//                                           "invalid_conversion" without a text "text" and "target"
//   any other call without the window, without a translation engine, or without a text "source"
//   and "target"                         -> "translation_unavailable"
//   "hasPair"   {"source", "target"}      -> true when the engine has the pair installed
//   "prepare"   {"source", "target"}      -> no value once the engine has prepared the pair
//   "translate" {"source", "target", "chunks": list of texts}
//                                         -> the chunks' translations joined with "\n\n" and
//                                            trimmed; "invalid_translation" without the list
//   any other method                      -> not implemented
//
// One translation or preparation runs at a time: while one runs, MainWindow::translationHost holds
// its sheet and another one is refused with "translation_busy" ("hasPair" and "convertChinese"
// still answer). An engine failure ends the operation with "translation_failed" and the engine's
// description; nothing partial is sent.
inline const QString translationChannelName = QStringLiteral("net.halcyra.news/translation");

// Installs the channel's handler on `messenger`. The handler holds the window weakly; the window's
// translation engine serves the calls.
void installTranslationChannel(BinaryMessenger& messenger, MainWindow* window);

} // namespace halcyra
