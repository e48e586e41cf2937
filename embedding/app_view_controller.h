#pragma once

#include "embedding/binary_messenger.h"
#include "embedding/local_only_network.h"
#include "embedding/plugin_registrant.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QUrl>

#include <memory>
#include <vector>

class QQmlEngine;

namespace halcyra {

// Runs App inside a host window: owns the QML engine that runs App, the messenger of App's
// channels to the host, the platform services the host registered, and the view that shows App's
// root. The host puts the view into its window with showIn(); App loads its root QML into it with
// loadRoot(). The engine imports the QML modules compiled into resources (qrc:/qt/qml) and fetches
// nothing from the network by itself (LocalOnlyNetworkFactory).
class AppViewController : public QObject {
    Q_OBJECT
  public:
    explicit AppViewController(QObject* parent = nullptr);
    ~AppViewController() override;

    QQmlEngine& engine() const { return *engine_; }
    BinaryMessenger& messenger() const { return *messenger_; }
    // The item that shows App.
    QQuickItem* view() const { return view_; }
    // Puts the view into `container` (the host window's content), filling it.
    void showIn(QQuickItem* container);

    // Registers the services in order. A service whose factory fails is left out with a message
    // on stderr; the others are still registered.
    void registerPlugins(const PluginRegistrant& registrant);
    QObject* plugin(const QString& name) const;
    QStringList pluginNames() const;

    // Starts loading App's root and the QML modules it imports on the engine's loader thread, so
    // that loadRoot() of the same URL later finds them loaded or on the way.
    void preloadRoot(const QUrl& url);
    // Loads App's root (a QML file whose root is an Item) into the view, in place of the previous
    // root. Returns an empty text on success, else what went wrong.
    QString loadRoot(const QUrl& url);
    QQuickItem* rootItem() const { return root_; }

  private:
    LocalOnlyNetworkFactory localOnlyNetwork_; // outlives the engine that uses it
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQmlComponent> preloading_;
    std::unique_ptr<BinaryMessenger> messenger_;
    QPointer<QQuickItem> view_;
    QPointer<QQuickItem> root_;
    std::vector<std::pair<QString, std::unique_ptr<QObject>>> plugins_;
};

} // namespace halcyra
