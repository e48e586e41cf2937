#include "indexer/fetch/host_slots.h"

#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <deque>
#include <map>

namespace halcyra::indexer {
namespace {

// A caller waiting for a slot.
struct Waiter {
    std::coroutine_handle<> handle;
    bool granted = false; // a slot has been counted for it
    bool gone = false;    // its coroutine ended before it took the slot
};

// Suspends the caller until its waiter is granted a slot.
struct Turn {
    std::shared_ptr<Waiter> waiter;

    bool await_ready() const noexcept { return waiter->granted; }
    bool await_suspend(std::coroutine_handle<> handle) noexcept {
        if (waiter->granted)
            return false;
        waiter->handle = handle;
        return true;
    }
    void await_resume() const noexcept {}
};

} // namespace

struct HostSlots::State {
    struct Host {
        int inFlight = 0;
        std::deque<std::shared_ptr<Waiter>> queue;
    };

    int perHost = 1;
    std::map<QString, Host> hosts;

    // Hands free slots of `host` to its first waiters. They resume on a later turn of the event loop, never
    // inside the caller (which may be the destructor of a lease in another coroutine's frame).
    void grant(const QString& host) {
        const auto found = hosts.find(host);
        if (found == hosts.end())
            return;
        Host& line = found->second;
        while (line.inFlight < perHost && !line.queue.empty()) {
            std::shared_ptr<Waiter> next = std::move(line.queue.front());
            line.queue.pop_front();
            ++line.inFlight;
            next->granted = true;
            QTimer::singleShot(0, [next] {
                if (next->gone || !next->handle)
                    return;
                const std::coroutine_handle<> handle = std::exchange(next->handle, {});
                handle.resume();
            });
        }
        if (line.inFlight == 0 && line.queue.empty())
            hosts.erase(found);
    }

    void release(const QString& host) {
        const auto found = hosts.find(host);
        if (found == hosts.end())
            return;
        --found->second.inFlight;
        grant(host);
    }

    // Takes a waiter out of the line when its coroutine ends while it waits, or gives back the slot it
    // was granted but never took.
    void abandon(const QString& host, const std::shared_ptr<Waiter>& waiter) {
        waiter->gone = true;
        if (waiter->granted) {
            release(host);
            return;
        }
        const auto found = hosts.find(host);
        if (found == hosts.end())
            return;
        auto& queue = found->second.queue;
        queue.erase(std::remove(queue.begin(), queue.end(), waiter), queue.end());
        grant(host);
    }
};

HostSlots::HostSlots(int perHost) : state_(std::make_shared<State>()) {
    state_->perHost = std::max(1, perHost);
}

HostSlots::~HostSlots() = default;

QString HostSlots::hostKey(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https")  ? 443
                            : scheme == QLatin1String("http") ? 80
                                                              : -1;
    return url.host().toLower() + QLatin1Char(':') + QString::number(url.port(defaultPort));
}

int HostSlots::inFlight(const QUrl& url) const {
    const auto found = state_->hosts.find(hostKey(url));
    return found == state_->hosts.end() ? 0 : found->second.inFlight;
}

QCoro::Task<HostSlots::Lease> HostSlots::acquire(QUrl url) {
    const std::shared_ptr<State> state = state_;
    const QString host = hostKey(url);
    State::Host& line = state->hosts[host];
    if (line.queue.empty() && line.inFlight < state->perHost) {
        ++line.inFlight;
        co_return Lease(state, host);
    }
    auto waiter = std::make_shared<Waiter>();
    line.queue.push_back(waiter);
    // Gives the place in line (or the slot granted meanwhile) back when this coroutine is destroyed while
    // it waits.
    struct Place {
        const std::shared_ptr<State>& state;
        const QString& host;
        const std::shared_ptr<Waiter>& waiter;
        bool taken = false;
        ~Place() {
            if (!taken)
                state->abandon(host, waiter);
        }
    } place{state, host, waiter};
    Turn turn{waiter};
    co_await turn;
    place.taken = true;
    co_return Lease(state, host);
}

HostSlots::Lease::Lease(std::shared_ptr<State> state, QString host)
    : state_(std::move(state)), host_(std::move(host)) {}

HostSlots::Lease::Lease(Lease&& other) noexcept
    : state_(std::move(other.state_)), host_(std::move(other.host_)) {}

HostSlots::Lease& HostSlots::Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        release();
        state_ = std::move(other.state_);
        host_ = std::move(other.host_);
    }
    return *this;
}

HostSlots::Lease::~Lease() {
    release();
}

void HostSlots::Lease::release() {
    if (const std::shared_ptr<State> state = std::exchange(state_, nullptr))
        state->release(host_);
}

} // namespace halcyra::indexer
