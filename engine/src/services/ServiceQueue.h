#pragma once
// Delivery of a stand-in's answers: each answer waits in the engine's main-thread queue,
// looking once per frame whether its unscaled-time delay has passed. Work that touches files
// (which can stall: a FIFO, a network folder) runs on the queue's own worker thread, one job
// after the other in request order; its answer comes back through the same main-thread
// queue once both the delay has passed and the work is done. When an answer falls due and
// its work is still running, the main thread gives it a few milliseconds once, so ordinary
// file work lands in the same frame every run; a stalled job never holds the frame again.
// Answers still waiting when the stand-in is destroyed (or the engine reset) are dropped.
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/services/ServiceBehaviour.h"

namespace engine::detail {

class ServiceQueue {
  public:
    // The main-thread answer a worker job hands back.
    using Work = std::function<std::function<void()>()>;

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
    // Runs `work` on the worker thread and the answer it returns on the main thread, once the
    // delay has passed and the work is done.
    void deliverWork(Work work);
    // Delivers every worker answer still waiting now, without their delay, waiting for their
    // work up to `seconds` of real time in all; answers asked for by those answers are
    // delivered too. True when none is left waiting. Main thread only.
    bool finish(double seconds);
    // No worker answer is waiting.
    bool idle() const;

    struct Job;
    struct Worker;

  private:
    ServiceBehaviour _behaviour;
    std::mt19937_64 _random;
    std::shared_ptr<int> _alive;
    std::shared_ptr<Worker> _worker;
    std::vector<std::shared_ptr<Job>> _waiting;
};

} // namespace engine::detail
