#pragma once
// Builds the popups of a stage's course and end: the level-up choice, the unlock popup,
// the boss experience box, victory, defeat and the damage statistics, with every widget
// wired, and points the battle's calls at them.
class StagePopupsBuilder {
  public:
    static constexpr int kLevelUpOrder = 42; // over the pause, under the title and transition
    static constexpr int kUnlockOrder = 44;
    static constexpr int kResultOrder = 46;
    static constexpr int kStatisticOrder = 48; // opened from the results

    static void Build();
    // Each popup's Init; the UI manager's start-up would call them.
    static void Init();
    // Points the hero's level-up, death, the boss box and the timeline's end at the popups.
    static void Connect();
};
