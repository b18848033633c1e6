/*
 * Reads a shot file line by line into screen size, waiting time and an ordered list of commands.
 * Each line is cut at its comment mark, split into words, and checked against one table of command
 * words and argument counts. Settings are applied to the script at once and includes are read in
 * place by recursion, so the remaining commands end up in one flat list, in the order they are
 * met. The first bad line stops the reading, with its place in the error text.
 */
#include "tools/layoutshot/ShotScript.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace layoutshot {

namespace {

// Command word -> least and most arguments (-1: no upper bound).
const std::map<std::string, std::pair<int, int>>& arity() {
  static const std::map<std::string, std::pair<int, int>> table = {
      {"screen", {2, 2}}, {"wait", {1, 1}},    {"atlas", {1, 1}},   {"picture", {3, 4}},
      {"layout", {3, 3}}, {"mask", {1, 1}},    {"hide", {1, 1}},    {"show", {1, 1}},
      {"text", {1, -1}},  {"percent", {2, 2}}, {"frame", {2, 5}},   {"skeleton", {4, 5}},
      {"move", {3, 3}},   {"scale", {2, 2}},   {"opacity", {2, 2}}, {"timeline", {2, 2}},
      {"rotate", {2, 2}}, {"sprite", {3, 5}},  {"include", {1, 1}},
  };
  return table;
}

}  // namespace

const char* shotScriptHelp() {
  return "  screen W H                 screen size in pixels (default 720 1280)\n"
         "  wait S                     seconds the scene runs before the picture (0.1)\n"
         "  atlas FILE.json            load a sprite-frame atlas (Tex/gamesceneui is loaded)\n"
         "  picture FILE X Y [SCALE]   a picture at a design point\n"
         "  sprite FRAME X Y [SCALE [DEG]]   an atlas frame at a design point\n"
         "  layout NAME X Y            a layout with its root at a design point\n"
         "  mask ALPHA                 the dialogs' black dim mask over what came before\n"
         "  hide NODE / show NODE      a node of the layouts loaded so far (newest first);\n"
         "                             NODE may be a path, Tray2/ImgNode\n"
         "  text NODE WORDS...         a text's words (or a button's title)\n"
         "  percent NODE P             a loading bar's fill\n"
         "  frame NODE FRAME [SCALE [DX DY]]   a sprite of a frame (or a picture file) put into a\n"
         "                             holder node\n"
         "  skeleton NODE FILE ATLAS ANIMATION [SCALE]   a skeleton playing in a holder\n"
         "  move NODE X Y / scale NODE S / rotate NODE DEG / opacity NODE A\n"
         "  timeline LAYOUT FRAME      a layout's timeline held at one frame\n"
         "  include FILE               the lines of another shot file (beside this one)\n"
         "  # starts a comment\n";
}

namespace {

// Appends to `out`, which nested calls share, so after a failure it still holds whatever was read
// before the bad line.
bool readInto(const std::string& file, ShotScript& out, std::string& error, int depth) {
  // The top file is depth 0 and eight levels may nest below it; a file that includes itself ends
  // here instead of recursing without end.
  if (depth > 8) {
    error = file + ": includes nest too deep";
    return false;
  }
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot be read";
    return false;
  }
  std::string text;
  int lineNo = 0;
  while (std::getline(in, text)) {
    ++lineNo;
    const size_t hash = text.find('#');
    // The cut comes before any splitting, so a # also ends the words of `text`.
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    ShotCommand c;
    c.line = lineNo;
    if (!(words >> c.word)) continue;
    const auto rule = arity().find(c.word);
    if (rule == arity().end()) {
      error = file + ":" + std::to_string(lineNo) + ": unknown command '" + c.word + "'";
      return false;
    }
    if (c.word == "text") {
      std::string node, rest;
      words >> node;
      std::getline(words, rest);
      const size_t start = rest.find_first_not_of(' ');
      // Two arguments are stored even when the line stops after the node, the second then being
      // empty. The count check below would therefore pass a bare `text`, which is why the node is
      // tested on its own.
      c.args = {node, start == std::string::npos ? "" : rest.substr(start)};
      if (node.empty()) {
        error = file + ":" + std::to_string(lineNo) + ": text needs a node";
        return false;
      }
    } else {
      for (std::string w; words >> w;) c.args.push_back(w);
    }
    const int n = static_cast<int>(c.args.size());
    if (n < rule->second.first || (rule->second.second >= 0 && n > rule->second.second)) {
      error = file + ":" + std::to_string(lineNo) + ": wrong number of arguments for " + c.word;
      return false;
    }
    if (c.word == "include") {
      // The path is taken from the folder of the including file, not the working folder: `include
      // b.txt` in shots/a.txt opens shots/b.txt.
      const auto inner = std::filesystem::path(file).parent_path() / c.args[0];
      if (!readInto(inner.string(), out, error, depth + 1)) return false;
      continue;
    }
    try {
      if (c.word == "screen") {
        out.screenWidth = std::stoi(c.args[0]);
        out.screenHeight = std::stoi(c.args[1]);
        continue;
      }
      if (c.word == "wait") {
        out.waitSeconds = std::stod(c.args[0]);
        continue;
      }
    } catch (const std::exception&) {
      // Text that is no number and a value out of range both throw and end here; the numbers of
      // other commands stay strings and are not checked.
      error = file + ":" + std::to_string(lineNo) + ": not a number";
      return false;
    }
    out.commands.push_back(std::move(c));
  }
  return true;
}

}  // namespace

bool readShotScript(const std::string& file, ShotScript& out, std::string& error) {
  return readInto(file, out, error, 0);
}

}  // namespace layoutshot
