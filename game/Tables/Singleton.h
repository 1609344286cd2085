#pragma once
// Base of plain (non-scene) singletons. The class must keep its constructors private and
// befriend Singleton<T>; a public constructor would let a second instance exist, so it
// is refused when the class is compiled.
#include <atomic>
#include <mutex>
#include <type_traits>

namespace Tables {

template <class T> class Singleton {
  public:
    static T& In() {
        static_assert(!std::is_default_constructible_v<T> && !std::is_copy_constructible_v<T>,
                      "has at least one accesible ctor making it impossible to enforce singleton behaviour");
        if (T* existing = _instance.load(std::memory_order_acquire)) return *existing;
        std::lock_guard<std::mutex> lock(_syncobj);
        if (!_instance.load(std::memory_order_relaxed)) _instance.store(new T(), std::memory_order_release);
        return *_instance.load(std::memory_order_relaxed);
    }
    // Creates the instance now instead of on first use.
    static T& EarlyInit() { return In(); }

  protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

  private:
    static inline std::mutex _syncobj;
    // Lives until the process ends, like the tables it registers.
    static inline std::atomic<T*> _instance{nullptr};
};

} // namespace Tables
