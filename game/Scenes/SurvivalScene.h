#pragma once
// The game's one scene, "Survival": the battlefield and the menus over it. The builder makes
// the object pool and gem grid, the camera, the background, the hero, the spawner, the
// screens and, last, the game manager with its references.
class SurvivalScene {
  public:
    static constexpr const char* kName = "Survival";
    // Registers the scene with the scene manager.
    static void registerScene();
    static void build();
};
