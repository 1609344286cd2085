#pragma once
// A list of listeners a widget calls (a button's click, a slider's change). Listeners added
// by code belong to the widget they were added to: a copy of the widget starts with none,
// so a row copied from a template never calls the template's handlers.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class UIEvent {
  public:
    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    int addListener(std::function<void(Args...)> listener) {
        _listeners.push_back({++_nextId, std::move(listener)});
        return _nextId;
    }
    void removeListener(int id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if (it->first == id) {
                _listeners.erase(it);
                return;
            }
    }
    void removeAllListeners() { _listeners.clear(); }
    int listenerCount() const { return int(_listeners.size()); }
    // Listeners may add or remove listeners; the call goes to those present when it began.
    void invoke(Args... args) {
        auto copy = _listeners;
        for (auto& entry : copy)
            entry.second(args...);
    }

  private:
    std::vector<std::pair<int, std::function<void(Args...)>>> _listeners;
    int _nextId = 0;
};

} // namespace engine
