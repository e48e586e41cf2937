// halcyra-screens: starts the program as halcyra-news does, with the language and theme of the
// picture stored in its settings first, shows one scene and saves a settled screenshot of it.
//
//   halcyra-screens --scene SCENE [--language CODE] [--theme light|dark] --data-dir DIR
//                   [--screenshot FILE] [other halcyra-news options]
//
// The data folder should be new for every picture, so that nothing of an earlier one shows.

#include "local_store/local_news_store.h"
#include "main/app_info.h"
#include "runner/app_delegate.h"
#include "runner/main_window.h"
#include "screen_scene.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>

using namespace halcyra;

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "halcyra-screens: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication::setOrganizationName(QStringLiteral("Halcyra"));
    QGuiApplication::setApplicationName(QStringLiteral("halcyra-news"));
    QGuiApplication::setApplicationVersion(AppInfo::version());

    QStringList programArguments{QStringLiteral("halcyra-news")};
    QString sceneName = QStringLiteral("today");
    QString language;
    QString theme;
    QString scroll;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        QString* value = argument == QLatin1String("--scene")      ? &sceneName
                         : argument == QLatin1String("--language") ? &language
                         : argument == QLatin1String("--theme")    ? &theme
                         : argument == QLatin1String("--scroll")   ? &scroll
                                                                   : nullptr;
        if (value) {
            if (++i == argc)
                return fail(argument + QStringLiteral(" needs a value."));
            *value = QString::fromLocal8Bit(argv[i]);
        } else if (argument == QLatin1String("--help")) {
            std::printf("halcyra-screens --scene SCENE [--language CODE] [--theme light|dark] --data-dir DIR "
                        "[--screenshot FILE] [--scroll PX] [halcyra-news options]\n"
                        "  --scroll PX  scrolls the shown feed down by PX once it has entries\nScenes:\n%s\n",
                        qPrintable(ScreenScene::help().join(u'\n')));
            return 0;
        } else {
            programArguments.append(argument);
        }
    }
    QString sceneArgument;
    const ScreenScene scene = ScreenScene::find(sceneName, sceneArgument);
    if (!scene.prepare)
        return fail(QStringLiteral("no scene '%1'.").arg(sceneName));
    const ParsedRunnerOptions parsed =
        parseRunnerOptions(programArguments, QProcessEnvironment::systemEnvironment());
    if (!parsed.ok())
        return fail(parsed.error);
    // Without --screenshot the window stays open, for a look at it or at its accessibility tree.
    if (parsed.options.dataDirectory.isEmpty())
        return fail(QStringLiteral("--data-dir is required."));

    // The settings the root restores at start: the UI language and the appearance.
    try {
        LocalNewsStore store(parsed.options.dataDirectory);
        store.open();
        if (!language.isEmpty())
            store.setSetting(QStringLiteral("language"), language);
        if (!theme.isEmpty())
            store.setSetting(QStringLiteral("appearance"), theme);
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }

    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    AppDelegate delegate(parsed.options);
    if (const QString error = delegate.launch(); !error.isEmpty())
        return fail(error);

    // The scene is prepared once the shell is shown.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QQuickItem* frame = delegate.mainWindow()->viewController().rootItem();
        if (!frame || !ScreenScene::findItem(frame, QStringLiteral("shell")))
            return;
        poll.stop();
        ScreenScene::movePointerAway(frame);
        if (const QString error = scene.prepare(frame, sceneArgument); !error.isEmpty()) {
            std::fprintf(stderr, "halcyra-screens: scene %s: %s\n", qPrintable(sceneName), qPrintable(error));
            QCoreApplication::exit(1);
        }
    });
    poll.start(10);

    // Scrolls the topmost feed list once it shows entries.
    QTimer scroller;
    QObject::connect(&scroller, &QTimer::timeout, [&] {
        QQuickItem* frame = delegate.mainWindow()->viewController().rootItem();
        QQuickItem* list = frame ? ScreenScene::findItem(frame, QStringLiteral("feedList")) : nullptr;
        if (poll.isActive() || !list || !list->isVisible() || list->property("count").toInt() == 0)
            return;
        scroller.stop();
        list->setProperty("contentY", list->property("originY").toDouble() -
                                          list->property("topMargin").toDouble() + scroll.toDouble());
    });
    if (!scroll.isEmpty())
        scroller.start(10);
    return app.exec();
}
