#include "services/ServiceQueue.h"

#include "engine/time/Engine.h"
#include "engine/time/Time.h"

namespace engine::detail {
namespace {

struct PendingAnswer {
    std::weak_ptr<int> alive;
    double due;
    std::shared_ptr<std::function<void()>> answer;

    void operator()() const {
        if (alive.expired()) return;
        if (Time::unscaledTimeAsDouble() < due) {
            Engine::post(*this);
            return;
        }
        (*answer)();
    }
};

struct FrameStep {
    std::weak_ptr<int> alive;
    std::shared_ptr<std::function<bool()>> step;

    void operator()() const {
        if (alive.expired()) return;
        if ((*step)()) Engine::post(*this);
    }
};

} // namespace

ServiceQueue::ServiceQueue(ServiceBehaviour behaviour)
    : _behaviour(behaviour), _random(behaviour.seed), _alive(std::make_shared<int>(0)) {}

ServiceQueue::~ServiceQueue() = default;

bool ServiceQueue::failsNow() {
    if (_behaviour.failureRate <= 0) return false;
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    return draw(_random) < _behaviour.failureRate;
}

void ServiceQueue::deliver(std::function<void()> answer) {
    double delay = _behaviour.delaySeconds > 0 ? _behaviour.delaySeconds : 0;
    Engine::post(PendingAnswer{_alive, Time::unscaledTimeAsDouble() + delay,
                               std::make_shared<std::function<void()>>(std::move(answer))});
}

void ServiceQueue::everyFrame(std::function<bool()> step) {
    Engine::post(FrameStep{_alive, std::make_shared<std::function<bool()>>(std::move(step))});
}

} // namespace engine::detail
