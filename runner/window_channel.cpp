/*
 * Sets the window's title at the application's request; a call from which no title can be read is
 * answered as not implemented.
 */
#include "runner/window_channel.h"

#include "embedding/method_channel.h"
#include "runner/channel_arguments.h"

#include <QPointer>
#include <QWindow>

namespace halcyra {

void installWindowChannel(BinaryMessenger& messenger, QWindow* window) {
    MethodChannel(messenger, windowChannelName)
        .setMethodCallHandler(
            [window = QPointer<QWindow>(window)](const MethodCall& call, const MethodResult& result) {
                const QString* title = windowTitleArgument(call);
                if (!title)
                    return result.notImplemented();
                // The QPointer reads null once the window is destroyed, so a late call touches
                // nothing.
                if (window)
                    window->setTitle(*title);
                result.success();
            });
}

} // namespace halcyra
