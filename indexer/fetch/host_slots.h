#pragma once

// Keeps the indexer polite to each publisher's server: at most a few requests in flight to one host at a
// time. A host is the lower-cased host name with the port (the scheme's default when the address names
// none), so two servers of one machine on different ports are two hosts. Callers beyond the limit wait
// their turn, first come first served; other hosts are never held up by a busy one. For the thread it is
// made on (no locking).

#include "indexer/common/indexer_limits.h"

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <memory>

namespace halcyra::indexer {

class HostSlots {
    struct State;

  public:
    explicit HostSlots(int perHost = limits::requestsPerHost);
    ~HostSlots();
    HostSlots(const HostSlots&) = delete;
    HostSlots& operator=(const HostSlots&) = delete;

    // One slot of a host, taken until the lease is destroyed (or moved from and then destroyed). A lease
    // may outlive its HostSlots.
    class Lease {
      public:
        Lease() = default;
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();

        // False for a lease that was moved from (or made empty).
        bool holds() const { return state_ != nullptr; }

      private:
        friend class HostSlots;
        Lease(std::shared_ptr<State> state, QString host);
        void release();

        std::shared_ptr<State> state_;
        QString host_;
    };

    // Completes with a slot of url's host once one is free and every earlier caller for that host has had
    // its own. Pass a named url (GCC 12 can destroy a temporary made inside a co_await expression twice).
    QCoro::Task<Lease> acquire(QUrl url);

    // Requests in flight to url's host now.
    int inFlight(const QUrl& url) const;

    // "host:port" as slots are counted.
    static QString hostKey(const QUrl& url);

  private:
    std::shared_ptr<State> state_;
};

} // namespace halcyra::indexer
