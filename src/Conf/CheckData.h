#pragma once

#include <iosfwd>
#include <string>

// Checks the level data under <resDir>/levels: prints one line per fault and returns 1, or
// prints "195 levels ok" and returns 0.
int runCheckData(const std::string& resDir, std::ostream& out);
