#pragma once
// Builds the in-stage HUD canvas and the pause popup over it, with every widget wired.
class CanvasInGame;
class Pop_pause;

class BattleHudBuilder {
  public:
    static constexpr int kHudOrder = 5;    // over the menus' battlefield, under the joystick
    static constexpr int kPauseOrder = 40; // over the joystick, under the title and transition

    struct Result {
        CanvasInGame* hud = nullptr;
        Pop_pause* pause = nullptr;
    };
    // The HUD's Init and the popup's Init are left to the UI manager's start-up.
    static Result Build();
};
