#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace halcyra {

// The platform services a host offers to App, in the order they are registered. Each entry is a
// name and a factory for the service object; a factory that cannot provide its service throws
// std::exception, and the view controller then reports that service and goes on with the next.
class PluginRegistrant {
  public:
    using Factory = std::function<std::unique_ptr<QObject>()>;

    void add(QString name, Factory factory) { plugins_.emplace_back(std::move(name), std::move(factory)); }
    const std::vector<std::pair<QString, Factory>>& plugins() const { return plugins_; }

  private:
    std::vector<std::pair<QString, Factory>> plugins_;
};

} // namespace halcyra
