/*
 * Swaps the contents of the world by running a builder function registered under a scene name.
 * loadScene() and loadSceneAsync() only record a request, and processPendingLoad() later carries
 * it out, while loadSceneImmediate() builds on the spot. All state sits in one static struct that
 * holds a single request, so a newer request replaces an older one.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

struct Scenes {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string active;
    std::string pending;
    bool hasPending = false;
    int framesToWait = 0;
    std::shared_ptr<AsyncOperation::State> pendingOperation;
};

Scenes& scenes() {
    static Scenes s;
    return s;
}

void build(const std::string& name) {
    Scenes& s = scenes();
    auto it = s.builders.find(name);
    // An unknown name leaves before anything is destroyed, so the current scene stays as it was.
    if (it == s.builders.end()) return;
    detail::World::get().destroyAllExceptSurvivors();
    s.active = name;
    // Copy: the builder may register scenes.
    SceneManager::Builder builder = it->second;
    builder();
}

bool request(std::string_view name, int framesToWait) {
    Scenes& s = scenes();
    if (s.builders.find(name) == s.builders.end()) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return false;
    }
    s.pending = std::string(name);
    s.hasPending = true;
    s.framesToWait = framesToWait;
    // Lets go of the replaced request's operation, so that finishing this load cannot mark that
    // one done.
    s.pendingOperation.reset();
    return true;
}

} // namespace

bool AsyncOperation::isDone() const { return _state && _state->done; }

void AsyncOperation::onCompleted(std::function<void()> callback) const {
    if (!_state) return;
    if (_state->done) {
        if (callback) callback();
        return;
    }
    _state->callback = std::move(callback);
}

void SceneManager::registerScene(std::string name, Builder builder) {
    scenes().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::hasScene(std::string_view name) {
    return scenes().builders.find(name) != scenes().builders.end();
}

void SceneManager::loadScene(std::string_view name) { request(name, 0); }

AsyncOperation SceneManager::loadSceneAsync(std::string_view name) {
    AsyncOperation op;
    op._state = std::make_shared<AsyncOperation::State>();
    // A wait of 1 makes the first processPendingLoad() only count down to 0 and the second one
    // build; loadScene() passes 0 and builds on the first. The state is attached after request(),
    // which clears it.
    if (request(name, 1))
        scenes().pendingOperation = op._state;
    else
        op._state->done = true; // nothing will happen; do not leave a waiter hanging
    return op;
}

void SceneManager::loadSceneImmediate(std::string_view name) {
    if (!hasScene(name)) {
        request(name, 0); // logs the error
        return;
    }
    build(std::string(name));
}

const std::string& SceneManager::activeSceneName() { return scenes().active; }

void SceneManager::processPendingLoad() {
    Scenes& s = scenes();
    if (!s.hasPending) return;
    if (s.framesToWait > 0) {
        --s.framesToWait;
        return;
    }
    // The request is taken out before the build, so a scene load asked for by the builder is kept
    // as a new request.
    s.hasPending = false;
    std::string name = std::move(s.pending);
    auto operation = std::move(s.pendingOperation);
    build(name);
    if (operation) {
        operation->done = true;
        if (operation->callback) {
            auto callback = std::move(operation->callback);
            callback();
        }
    }
}

void SceneManager::reset() {
    Scenes& s = scenes();
    s = Scenes{};
}

} // namespace engine
