#pragma once

#include <iosfwd>
#include <string>

// `plinkora --aim FILE`: the aim simulation answered for outside checks, through the very
// function the level calls at touch-down. A stable interface.
//
// FILE holds one instruction a line (blank lines and lines starting with # are skipped):
//   ready X Y         the ready position in level-layer points (default: the launcher's)
//   row R c1 c2 ...   the layout codes of row R: 12 cells on odd rows, 11 on even; 0 empty
//   aim X Y           a touch in level-layer points
// Each aim is taken on the board and ready position the lines above it set, at phase 0,
// the board at rest with its node at offset 0 (row 1's centres at y 1174), no booster, and
// prints one line: "hit R C land R C bounces B", "hit none land R C bounces B" when the
// path reached the top line, or "refused" (a touch below the touch line, or no way up).
//
// Returns 0 once every aim is answered. A malformed line prints only
// "aim FILE:LINE: message" and returns 2; so does a file that cannot be read (line 0).
int runAimCheck(const std::string& file, std::ostream& out);

// The same over a text, `file` naming it in messages.
int runAimCheckText(const std::string& file, const std::string& text, std::ostream& out);
