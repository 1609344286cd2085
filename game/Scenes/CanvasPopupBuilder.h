#pragma once
// Builds the popup canvas (the message box and the bomb flash) with every widget wired, and
// points the pause menu's leave confirmation and the bomb pickup's flash at it.
class CanvasPopup;

class CanvasPopupBuilder {
  public:
    // Over every popup of a stage, under the title and the transition.
    static constexpr int kOrder = 49;

    // Its Init is left to the UI manager's start-up.
    static CanvasPopup* Build();
    static void Connect();
};
