#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

class SoundOutput;

// Runs `func` once, `seconds` later, as an action of `node`: it is dropped when the node
// stops its actions or goes.
void delayCall(float seconds, std::function<void()> func, engine::Node& node);

// Ends the program: the title's back key, the quit-game dialog, the sale dialog.
void gameExit();

// The no-border mode cuts the design surface at the top and the bottom on tall screens:
// these keep a top bar on the visible top edge (down by the visible origin's y) and a
// bottom element on the visible bottom edge (up by it).
void AdjustNoBorderTopPosition(engine::Node& node);
void AdjustNoBorderBottomPosition(engine::Node& node);

// Plays a sound effect once, unless Config.SILENCE is on. Logs "Play Effect <file>".
void PlayEffect(const std::string& file);
// Plays background music (looping or once), unless Config.SILENCE is on.
void PlayMusic(const std::string& file, bool loop);

// Installs the output the two calls above use; without one they only log.
void setSoundOutput(std::shared_ptr<SoundOutput> output);
