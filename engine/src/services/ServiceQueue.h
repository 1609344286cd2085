#pragma once
// Delivery of a stand-in's answers: each answer waits in the engine's main-thread queue,
// looking once per frame whether its unscaled-time delay has passed. No thread is involved,
// so a headless run delivers every answer in the same frame each time. Answers still
// waiting when the stand-in is destroyed (or the engine reset) are dropped.
#include <functional>
#include <memory>
#include <random>

#include "engine/services/ServiceBehaviour.h"

namespace engine::detail {

class ServiceQueue {
  public:
    explicit ServiceQueue(ServiceBehaviour behaviour);
    ~ServiceQueue();
    ServiceQueue(const ServiceQueue&) = delete;
    ServiceQueue& operator=(const ServiceQueue&) = delete;

    const ServiceBehaviour& behaviour() const { return _behaviour; }
    // Draws whether this request fails.
    bool failsNow();
    // Runs `answer` on the main thread once the delay has passed.
    void deliver(std::function<void()> answer);
    // Runs `step` on the main thread once per frame, from the next frame on, for as long as it
    // returns true (a download that progresses).
    void everyFrame(std::function<bool()> step);

  private:
    ServiceBehaviour _behaviour;
    std::mt19937_64 _random;
    std::shared_ptr<int> _alive;
};

} // namespace engine::detail
