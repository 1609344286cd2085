#pragma once
// Scenes are built by code: a builder registered under the scene's name creates its objects.
// Loading a scene destroys every root object not marked dontDestroyOnLoad (OnDisable and
// OnDestroy run), then runs the builder; the new objects get Awake/OnEnable during the build
// and Start in the next frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AsyncOperation {
  public:
    AsyncOperation() = default;
    bool isDone() const;
    float progress() const { return isDone() ? 1.0f : 0.0f; }
    // Runs once the load has happened (at once when it already has).
    void onCompleted(std::function<void()> callback) const;

    struct State {
        bool done = false;
        std::function<void()> callback;
    };

  private:
    friend class SceneManager;
    std::shared_ptr<State> _state;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;
    static void registerScene(std::string name, Builder builder);
    static bool hasScene(std::string_view name);
    // Takes effect at the end of the current frame. An unknown name logs an error and
    // changes nothing.
    static void loadScene(std::string_view name);
    // Takes effect at the end of the next frame; the operation is done from then on.
    static AsyncOperation loadSceneAsync(std::string_view name);
    // Loads at once, outside the frame loop: for boot code and tests.
    static void loadSceneImmediate(std::string_view name);
    static const std::string& activeSceneName();

  private:
    friend class Engine;
    static void processPendingLoad(); // end of frame
    static void reset();
};

} // namespace engine
