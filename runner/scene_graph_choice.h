#pragma once

// Which Qt Quick scene graph draws the window. On a desktop without a GPU, OpenGL is Mesa's software
// rasterizer (llvmpipe): every frame then runs a GL pipeline on the CPU, and the driver keeps its own
// copies of every texture. Qt Quick's software scene graph draws the same items with QPainter, for a
// fraction of the CPU time and memory, so it is chosen whenever OpenGL would be drawn in software
// anyway. A machine with a GPU keeps Qt's default, and so does one whose user chose a scene graph.

#include <QProcessEnvironment>
#include <QString>

namespace halcyra {

enum class SceneGraphChoice { platformDefault, software };

// The choice for a process with `environment`; `hasRenderDevice`: the machine has a GPU render node
// (see hasGpuRenderDevice).
SceneGraphChoice chooseSceneGraph(const QProcessEnvironment& environment, bool hasRenderDevice);

// Whether `driDirectory` holds a DRM render node ("renderD128", …), which every GPU driver on Linux
// provides; without one, Mesa draws OpenGL in software.
bool hasGpuRenderDevice(const QString& driDirectory = QStringLiteral("/dev/dri"));

// Makes `choice` the scene graph of the windows made from now on (before the first one is made).
void applySceneGraphChoice(SceneGraphChoice choice);

} // namespace halcyra
