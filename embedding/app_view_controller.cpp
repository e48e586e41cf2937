/*
 * Hosts a QML root item inside a view that the window's container displays, next to the services
 * and the messenger it works with. The view exists from construction, so showIn() and loadRoot()
 * may come in either order. A failed load leaves the previous root in place.
 */
#include "embedding/app_view_controller.h"

#include "embedding/local_only_network.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>

#include <cstdio>
#include <exception>

namespace halcyra {

namespace {

// The parent is set first because an item can anchor only to its parent or a sibling.
void fill(QQuickItem* item, QQuickItem* parent) {
    item->setParentItem(parent);
    QQmlProperty(item, QStringLiteral("anchors.fill")).write(QVariant::fromValue(parent));
}

} // namespace

AppViewController::AppViewController(QObject* parent)
    : QObject(parent), engine_(std::make_unique<QQmlEngine>()),
      messenger_(std::make_unique<BinaryMessenger>()), view_(new QQuickItem) {
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine_->setNetworkAccessManagerFactory(&localOnlyNetwork_);
}

AppViewController::~AppViewController() {
    // App's items go before the engine that runs them.
    delete root_;
    // The visual parent does not own the view, so it is deleted here; if it is already gone, the
    // QPointer is null and this does nothing.
    delete view_;
    preloading_.reset();
    plugins_.clear();
    messenger_.reset();
    engine_.reset();
}

void AppViewController::showIn(QQuickItem* container) {
    fill(view_, container);
}

void AppViewController::registerPlugins(const PluginRegistrant& registrant) {
    for (const auto& [name, factory] : registrant.plugins()) {
        try {
            std::unique_ptr<QObject> service = factory();
            if (!service)
                throw std::runtime_error("no service object");
            // Leaves the unique_ptr as the only owner; a QObject parent could delete the service a
            // second time.
            service->setParent(nullptr);
            plugins_.emplace_back(name, std::move(service));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Platform service %s is not available: %s\n", qPrintable(name), e.what());
        }
    }
}

// With a name registered twice, the first service is returned. The controller keeps ownership.
QObject* AppViewController::plugin(const QString& name) const {
    for (const auto& [pluginName, service] : plugins_)
        if (pluginName == name)
            return service.get();
    return nullptr;
}

QStringList AppViewController::pluginNames() const {
    QStringList names;
    for (const auto& entry : plugins_)
        names.append(entry.first);
    return names;
}

void AppViewController::preloadRoot(const QUrl& url) {
    preloading_ = std::make_unique<QQmlComponent>(engine_.get(), url, QQmlComponent::Asynchronous);
}

QString AppViewController::loadRoot(const QUrl& url) {
    // A load started by preloadRoot() is waited for here, not begun again.
    QQmlComponent component(engine_.get(), url);
    preloading_.reset();
    // A component that did not load must not be instantiated.
    if (!component.isReady())
        return component.errorString().trimmed();
    // Creation is split in two so that the item has its parent and size before completeCreate()
    // runs the Component.onCompleted handlers.
    QObject* object = component.beginCreate(engine_->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item) {
        item->setParent(view_);
        fill(item, view_);
    }
    component.completeCreate();
    if (!item) {
        delete object;
        return component.isError() ? component.errorString().trimmed()
                                   : QStringLiteral("%1: the root is not an Item").arg(url.toString());
    }
    // Reached only once the new root is complete, so an error above keeps the old one.
    delete root_;
    root_ = item;
    return {};
}

} // namespace halcyra
