#pragma once

#include <utility>
#include <vector>

#include "Conf/LevelData.h"

// Whether a level's goal can be reached at all: a kitten that a wall of bubbles which never
// pop (iron, thorn, death) shuts off from below can never be freed, and a star on row 1 that
// sits in such a bubble can never be collected.

// True for the kinds no shot ever removes.
bool neverPopsCode(int code);

// The (row, cell) of every kitten no shot can reach, 1-based, top to bottom: a flood from
// the free row below the board through every cell that is empty or can pop.
std::vector<std::pair<int, int>> walledInKittens(const LevelGrid& grid);

// Bubbles of row 1 that can go, and so carry a star.
int starCarriersOnTopRow(const LevelGrid& grid);
