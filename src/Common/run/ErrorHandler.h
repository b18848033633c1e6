#pragma once

#include <string>

// The game's error handler. The engine calls it for every error raised in a callback it
// runs (touch, key, timer, action, network answer, host callback), and the entry point for
// an error of the start-up. It prints four lines through the unconditional debug output:
// 40 dashes, "SCRIPT ERROR: " with the message, the traceback, 40 dashes; each verbatim (a
// "%" in them is printed, never read as a format). It gives the message back unchanged.
//
// The name stands for the handler the engine knows by a name with double underscores;
// C++ reserves every identifier that holds a double underscore, so this one has single ones.
std::string G_TRACKBACK(const std::string& message, const std::string& traceback);

// Makes G_TRACKBACK the director's callback-error hook.
void installErrorHandler();
