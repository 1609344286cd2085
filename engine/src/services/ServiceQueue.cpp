/*
 * Carries answers back to the main thread through Engine::post, as small function objects that
 * post themselves again until their due time has passed. Slow work goes to one worker thread,
 * which hands its result back in a Job under the worker's mutex; without threads the work runs
 * inside deliverWork(). The posted objects hold a weak reference to the queue's _alive token, so
 * once the queue is destroyed they do nothing. finish() takes the same jobs ahead of their delay,
 * and the delivered flag keeps a job from being answered twice.
 */
#include "services/ServiceQueue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/Threads.h"
#include "engine/services/ServiceBehaviour.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

namespace engine::detail {

struct ServiceQueue::Job {
    Work work;
    double due = 0;
    // Guarded by the worker's mutex.
    std::function<void()> answer;
    bool done = false;
    // Main thread only.
    bool delivered = false;
    bool settled = false; // the one short wait has been given
};

struct ServiceQueue::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::shared_ptr<Job>> jobs;
    bool stop = false;
    bool busy = false;
    std::thread thread;

    // The mutex is released only while the work itself runs and while waiting, so the main thread
    // can queue, wait or stop in the meantime. A stop that arrives during the work is noticed on
    // the next turn, after the answer has been stored.
    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            if (stop) return;
            std::shared_ptr<Job> job = std::move(jobs.front());
            jobs.pop_front();
            // The destructor reads this to choose between joining the thread and detaching it.
            busy = true;
            lock.unlock();
            std::function<void()> answer = job->work();
            lock.lock();
            busy = false;
            job->answer = std::move(answer);
            job->done = true;
            finished.notify_all();
        }
    }

    // True once the job's work is done, waiting for it until `until`.
    bool waitDone(Job& job, std::chrono::steady_clock::time_point until) {
        // A deadline that has already passed still tests job.done once, so this also serves as a
        // poll that does not block.
        std::unique_lock<std::mutex> lock(mutex);
        return finished.wait_until(lock, until, [&job] { return job.done; });
    }
};

namespace {

// The one wait an answer that has fallen due gives its work.
double g_settleSeconds = 0.05;

std::chrono::steady_clock::duration settle() {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(g_settleSeconds));
}

struct PendingAnswer {
    std::weak_ptr<int> alive;
    double due;
    std::shared_ptr<std::function<void()>> answer;

    void operator()() const {
        if (alive.expired()) return;
        if (Time::unscaledTimeAsDouble() < due) {
            // The posted copy shares the answer through its shared_ptr, so waiting many frames
            // does not copy the function itself.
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

struct PendingWork {
    std::weak_ptr<int> alive;
    std::shared_ptr<ServiceQueue::Job> job;
    std::shared_ptr<ServiceQueue::Worker> worker;

    void operator()() const {
        // finish() may have delivered this job while the entry was still posted; it then just
        // falls out of the queue.
        if (alive.expired() || job->delivered) return;
        if (Time::unscaledTimeAsDouble() < job->due) {
            Engine::post(*this);
            return;
        }
        // The first visit after the due time waits up to g_settleSeconds (0.05 s unless changed).
        // Later visits wait zero, so work that takes two seconds costs the main thread that wait
        // once and then one quick look per frame.
        auto until = std::chrono::steady_clock::now() + (job->settled ? std::chrono::steady_clock::duration::zero() : settle());
        job->settled = true;
        if (!worker->waitDone(*job, until)) {
            Engine::post(*this);
            return;
        }
        // Set before the answer runs, so an answer that calls finish() does not have this same job
        // delivered again.
        job->delivered = true;
        if (job->answer) job->answer();
    }
};

} // namespace

ServiceQueue::ServiceQueue(ServiceBehaviour behaviour)
    : _behaviour(behaviour), _random(behaviour.seed), _alive(std::make_shared<int>(0)) {}

// A job stuck in a stalled file keeps its thread; the thread then ends with the process.
ServiceQueue::~ServiceQueue() {
    if (!_worker) return;
    std::unique_lock<std::mutex> lock(_worker->mutex);
    _worker->stop = true;
    // Jobs that have not started are dropped; only the running one, if any, goes on.
    _worker->jobs.clear();
    // Read under the lock that set stop: if not busy, the thread can only go on to see stop and
    // return, so the join below is short.
    bool stuck = _worker->busy;
    lock.unlock();
    _worker->wake.notify_all();
    if (!_worker->thread.joinable()) return;
    if (stuck)
        _worker->thread.detach();
    else
        _worker->thread.join();
}

bool ServiceQueue::failsNow() {
    // A rate of zero or less draws nothing and leaves the random sequence where it was. Draws lie
    // in [0, 1), so a rate of 1 fails every request and 0.25 about one in four.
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

void ServiceQueue::deliverWork(Work work) {
    // PendingWork only marks a job as delivered; the list is cleared of such jobs here and in
    // finish().
    std::erase_if(_waiting, [](const std::shared_ptr<Job>& job) { return job->delivered; });
    if (!_worker) {
        _worker = std::make_shared<Worker>();
        // The thread holds the worker, so a detached one never outlives what it uses.
        if (Threads::available()) _worker->thread = std::thread([worker = _worker] { worker->run(); });
    }
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    double delay = _behaviour.delaySeconds > 0 ? _behaviour.delaySeconds : 0;
    job->due = Time::unscaledTimeAsDouble() + delay;
    if (_worker->thread.joinable()) {
        std::lock_guard<std::mutex> lock(_worker->mutex);
        _worker->jobs.push_back(job);
    } else {
        // No threads: the work runs now, in request order; its answer still waits its delay.
        job->answer = job->work();
        job->done = true;
    }
    _worker->wake.notify_one();
    _waiting.push_back(job);
    Engine::post(PendingWork{_alive, job, _worker});
}

bool ServiceQueue::idle() const {
    for (const auto& job : _waiting)
        if (!job->delivered) return false;
    return true;
}

bool ServiceQueue::finish(double seconds) {
    // One deadline for all the jobs together: with 2 seconds, a first job that takes 1.5 leaves
    // 0.5 for the rest.
    auto until = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        std::erase_if(_waiting, [](const std::shared_ptr<Job>& job) { return job->delivered; });
        if (_waiting.empty()) return true;
        // A copy, because the answer may call deliverWork(), which changes _waiting while this job
        // is still in use.
        std::shared_ptr<Job> job = _waiting.front();
        if (!_worker->waitDone(*job, until)) return false;
        job->delivered = true;
        // May ask for more work (a commit after its open), which this loop delivers as well.
        if (job->answer) job->answer();
    }
}

} // namespace engine::detail

namespace engine {

void setServiceWorkSettleSeconds(double seconds) {
    detail::g_settleSeconds = seconds > 0 ? seconds : 0;
}

double serviceWorkSettleSeconds() {
    return detail::g_settleSeconds;
}

} // namespace engine
