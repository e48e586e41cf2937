#include "runner/scene_graph_choice.h"

#include <QDir>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace halcyra {

namespace {

// Mesa reads a yes/no variable as true for "1", "true", "yes" and "y", in any case.
bool mesaTrue(const QString& value) {
    const QString word = value.trimmed().toLower();
    return word == QLatin1String("1") || word == QLatin1String("true") || word == QLatin1String("yes") ||
           word == QLatin1String("y");
}

} // namespace

SceneGraphChoice chooseSceneGraph(const QProcessEnvironment& environment, bool hasRenderDevice) {
    // A scene graph or graphics API the user chose is Qt's to honour.
    if (!environment.value(QStringLiteral("QT_QUICK_BACKEND")).isEmpty() ||
        !environment.value(QStringLiteral("QSG_RHI_BACKEND")).isEmpty())
        return SceneGraphChoice::platformDefault;
    if (mesaTrue(environment.value(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"))))
        return SceneGraphChoice::software;
    const QString gallium = environment.value(QStringLiteral("GALLIUM_DRIVER")).trimmed().toLower();
    if (gallium == QLatin1String("llvmpipe") || gallium == QLatin1String("softpipe"))
        return SceneGraphChoice::software;
    return hasRenderDevice ? SceneGraphChoice::platformDefault : SceneGraphChoice::software;
}

bool hasGpuRenderDevice(const QString& driDirectory) {
    return !QDir(driDirectory).entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files).isEmpty();
}

void applySceneGraphChoice(SceneGraphChoice choice) {
    if (choice == SceneGraphChoice::software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace halcyra
