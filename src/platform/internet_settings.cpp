// The settings both internet layers read when they open a request, and the state they keep
// for the calling thread: why its last call failed, and what may cancel its requests.
#include <mutex>

#include "platform/internet.h"

namespace platform {
namespace {

std::mutex settingsMutex;
std::string connectOverride;
std::vector<std::pair<std::string, std::string>> hostOverrides;
InternetTimeouts timeouts = kTimeouts;

thread_local InternetError lastError = InternetError::kNone;
thread_local std::shared_ptr<InternetCancel> boundCancel;

}  // namespace

InternetError LastInternetError() {
    return lastError;
}

void SetLastInternetError(InternetError error) {
    lastError = error;
}

// The aborts run under the lock, so that a request that removes its own has either seen it run
// to its end or knows it never will: its state can go right after Remove.
void InternetCancel::Cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (cancelled_) return;
    cancelled_ = true;
    for (auto& entry : aborts_) entry.second();
    aborts_.clear();
}

bool InternetCancel::Cancelled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cancelled_;
}

int InternetCancel::Add(std::function<void()> abort) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!cancelled_) {
            aborts_.emplace_back(++nextKey_, std::move(abort));
            return nextKey_;
        }
    }
    abort();
    return 0;
}

void InternetCancel::Remove(int key) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = aborts_.begin(); it != aborts_.end(); ++it) {
        if (it->first == key) {
            aborts_.erase(it);
            return;
        }
    }
}

void BindInternetCancel(std::shared_ptr<InternetCancel> cancel) {
    boundCancel = std::move(cancel);
}

std::shared_ptr<InternetCancel> BoundInternetCancel() {
    return boundCancel;
}

void SetConnectOverride(const std::string& address) {
    std::lock_guard<std::mutex> lock(settingsMutex);
    connectOverride = address;
}

std::string ConnectOverride() {
    std::lock_guard<std::mutex> lock(settingsMutex);
    return connectOverride;
}

void SetHostConnectOverride(const std::string& host, const std::string& address) {
    std::lock_guard<std::mutex> lock(settingsMutex);
    for (auto it = hostOverrides.begin(); it != hostOverrides.end(); ++it) {
        if (it->first == host) {
            hostOverrides.erase(it);
            break;
        }
    }
    if (!address.empty()) hostOverrides.emplace_back(host, address);
}

std::vector<std::pair<std::string, std::string>> HostConnectOverrides() {
    std::lock_guard<std::mutex> lock(settingsMutex);
    return hostOverrides;
}

void SetTimeouts(InternetTimeouts value) {
    std::lock_guard<std::mutex> lock(settingsMutex);
    timeouts = value;
}

InternetTimeouts CurrentTimeouts() {
    std::lock_guard<std::mutex> lock(settingsMutex);
    return timeouts;
}

}  // namespace platform
