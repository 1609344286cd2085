#pragma once
// The screens of a stage, each a layout document (assets/Layouts): the battle HUD, the pause
// popup, the level-up choice, the unlock popup, the boss experience box, victory, defeat and
// the damage statistics; and the battle's calls pointed at them and at the popup canvas.
class StagePopupsBuilder {
  public:
    static void Build();
    // Points the hero's level-up, death, the boss box and the timeline's end at the popups,
    // and the pause menu's leave confirmation and the bomb pickup's flash at the popup canvas.
    static void Connect();
};
