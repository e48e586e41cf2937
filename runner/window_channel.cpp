#include "runner/window_channel.h"

#include "embedding/method_channel.h"

#include <QPointer>
#include <QWindow>

namespace halcyra {

void installWindowChannel(BinaryMessenger& messenger, QWindow* window) {
    MethodChannel(messenger, windowChannelName)
        .setMethodCallHandler(
            [window = QPointer<QWindow>(window)](const MethodCall& call, const MethodResult& result) {
                const QString* title = std::get_if<QString>(&call.argument);
                if (call.method != QLatin1String("setTitle") || !title)
                    return result.notImplemented();
                if (window)
                    window->setTitle(*title);
                result.success();
            });
}

} // namespace halcyra
