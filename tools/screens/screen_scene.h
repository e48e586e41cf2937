#pragma once

// A scene of the screenshot gallery: what the program is made to show before its screenshot is
// taken. A scene drives the real user interface of the running program; it never draws its own.

#include <QString>
#include <QStringList>

#include <functional>

class QQuickItem;

namespace halcyra {

struct ScreenScene {
    QString name;        // "today", "category:science", ...
    QString description; // one line for --help

    // Runs once the root shows its shell: `frame` is the application's frame item. Returns an
    // error text, or an empty one.
    std::function<QString(QQuickItem* frame, const QString& argument)> prepare;

    // The scene for `name` ("category:science" is the scene "category" with argument "science"),
    // or one without `prepare` when there is none.
    static ScreenScene find(const QString& name, QString& argument);
    static QStringList help();
    // The item named `name` in the visual tree under `root`, or none.
    static QQuickItem* findItem(QQuickItem* root, const QString& name);
    // Takes the pointer off the window that shows `frame`, so that no control in the picture shows
    // its hover state or a tooltip.
    static void movePointerAway(QQuickItem* frame);
};

} // namespace halcyra
