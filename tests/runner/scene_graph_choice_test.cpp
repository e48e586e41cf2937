#include "runner/scene_graph_choice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace halcyra;

TEST(SceneGraphChoice, SoftwareOnlyWhereOpenGlWouldBeDrawnInSoftware) {
    using enum SceneGraphChoice;
    struct Case {
        const char* name;
        QList<QPair<QString, QString>> environment;
        bool hasRenderDevice;
        SceneGraphChoice expected;
    };
    const Case cases[] = {
        {"a GPU", {}, true, platformDefault},
        {"no GPU", {}, false, software},
        {"Mesa told to draw in software", {{"LIBGL_ALWAYS_SOFTWARE", "1"}}, true, software},
        {"Mesa's yes in words", {{"LIBGL_ALWAYS_SOFTWARE", " True "}}, true, software},
        {"Mesa told not to", {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, true, platformDefault},
        {"an empty value", {{"LIBGL_ALWAYS_SOFTWARE", ""}}, true, platformDefault},
        {"the llvmpipe driver", {{"GALLIUM_DRIVER", "llvmpipe"}}, true, software},
        {"the softpipe driver", {{"GALLIUM_DRIVER", "softpipe"}}, true, software},
        {"a hardware driver", {{"GALLIUM_DRIVER", "radeonsi"}}, true, platformDefault},
        {"the user chose a scene graph", {{"QT_QUICK_BACKEND", "rhi"}}, false, platformDefault},
        {"the user chose a graphics API",
         {{"QSG_RHI_BACKEND", "opengl"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}},
         false,
         platformDefault},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        for (const auto& [name, value] : c.environment)
            environment.insert(name, value);
        EXPECT_EQ(chooseSceneGraph(environment, c.hasRenderDevice), c.expected) << c.name;
    }
}

TEST(SceneGraphChoice, RenderDeviceIsARenderNode) {
    QTemporaryDir dri;
    ASSERT_TRUE(dri.isValid());
    EXPECT_FALSE(hasGpuRenderDevice(dri.path()));
    // A display controller without a render node draws nothing itself.
    QFile(QDir(dri.path()).filePath(QStringLiteral("card0"))).open(QIODevice::WriteOnly);
    EXPECT_FALSE(hasGpuRenderDevice(dri.path()));
    QFile(QDir(dri.path()).filePath(QStringLiteral("renderD128"))).open(QIODevice::WriteOnly);
    EXPECT_TRUE(hasGpuRenderDevice(dri.path()));
    EXPECT_FALSE(hasGpuRenderDevice(dri.filePath(QStringLiteral("missing"))));
}
