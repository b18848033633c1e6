#pragma once

#include <iosfwd>
#include <string>

class GameSaver;

// One line naming what a player has earned, as the save holds it: the progress, the
// diamonds and what was paid for them, the lives, the boosters and every level's stars.
// Two saves that give the same line have lost nothing of each other. A key that is not
// stored (or does not read) shows as "-".
std::string saveDigest(const GameSaver& saver, int levelTotal);

// `--dump-save`: prints the digest of the save in `dataDir` and returns 0, or one line
// saying why the save cannot be opened and returns 1. The save is only read.
int runDumpSave(const std::string& dataDir, const std::string& saveKey, int levelTotal,
                std::ostream& out);
