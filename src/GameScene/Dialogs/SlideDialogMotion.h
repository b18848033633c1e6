#pragma once

#include <functional>
#include <memory>

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

// The slide of the win and retry dialogs and the drop of the ranking strip under them.

// From off screen left to x 396, 356, 360 at half the visible height plus 88 (0.36 s);
// `afterFirstStep` when the first step ends, `atEnd` when the last does.
std::shared_ptr<engine::FiniteTimeAction> slideDialogIn(std::function<void()> afterFirstStep,
                                                        std::function<void()> atEnd);
// The strip drops to y -225, -249, -245 (0.2 s), then `landed`.
std::shared_ptr<engine::FiniteTimeAction> dropRankStrip(std::function<void()> landed);
// The strip rises back to (0, 0) in 0.08 s.
std::shared_ptr<engine::FiniteTimeAction> raiseRankStrip();

// The run's one ranking strip (gFBRankDlg) hung at (0, 0) under `holder`, the dialog's
// "RankDlg" node; null when the run has none.
std::shared_ptr<engine::Node> hangRankStrip(const std::shared_ptr<engine::Node>& holder);
// The strip's drop under its dialog, then `landed`; without a strip `landed` runs at once.
void runRankStripDrop(engine::Node* strip, std::function<void()> landed);
// The strip raised back, then `slideOut`; without a strip `slideOut` runs at once.
void runRankStripRaise(engine::Node* strip, std::function<void()> slideOut);
// The way out of a slide-in dialog: its strip raised, then the dialog slid out to x `outX`
// at its height, then `done`. A dialog that was not showing is done at once.
void slideDialogAway(engine::Node& dialog, engine::Node* strip, bool wasShown, float outX,
                     std::function<void()> done);
// The dialog slides out to x `outX` at its height in 0.12 s, then `atEnd`.
std::shared_ptr<engine::FiniteTimeAction> slideDialogOut(float outX, float y,
                                                         std::function<void()> atEnd);
// Where the dialog waits off screen before it slides in.
void parkSlideDialog(engine::Node& dialog);
float slideDialogY();
