#pragma once

#include <string>

// Lines for the runner's --trace (stdout, only while tracing is on). The engine prints
// "scene NAME" itself when a scene enters.

// "dialog NAME": a dialog has opened.
void traceDialog(const std::string& name);

// "walk LEVEL": the map's avatar has walked to a newly opened level.
void traceWalk(int level);
