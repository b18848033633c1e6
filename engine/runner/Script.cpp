/*
 * Reads a runner script into a list of ScriptCommand, one for each line that holds more than
 * blanks or a comment. loadScript pulls the whole file into memory and passes it to parseScript,
 * which cuts each line into words, picks the command by the first word and checks its arguments.
 * The first error stops the parse, and the caller's list is replaced only when the whole text is
 * good.
 */
#include "engine/runner/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// The blanks that split words too: a line of vertical tabs or form feeds is as empty as
// one of spaces, so no command is read from a line without words.
constexpr const char* kBlanks = " \t\r\n\v\f";

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be a finite number: "1.5s", "inf" and "nan" are all refused. `out` keeps its
// value on failure.
bool number(const std::string& text, double& out) {
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

bool parseScript(const std::string& text, const std::string& fileName,
                 std::vector<ScriptCommand>& out, std::string& error) {
  using Kind = ScriptCommand::Kind;
  std::vector<ScriptCommand> commands;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Always returns false, so a caller can set the message and leave in one statement. The line
    // number counts blank and comment lines too, matching what an editor shows.
    auto fail = [&](const std::string& what) {
      error = "script " + fileName + ":" + std::to_string(lineNo) + ": " + what;
      return false;
    };
    std::string line = raw;
    // A '#' starts a comment anywhere in the line, even inside a screenshot's file name.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    // Also drops the '\r' that a file with Windows line ends leaves before each '\n', since the
    // file is read in binary mode.
    line = trim(line);
    if (line.empty()) continue;
    std::vector<std::string> w = words(line);
    const std::string& verb = w[0];
    ScriptCommand c;
    c.line = lineNo;
    // Reads `count` numbers after the verb into `values`.
    auto numbers = [&](size_t count, std::vector<double>& values) {
      // The count must match exactly: "tap 10" and "tap 10 20 30" both fail, as w then holds 2 and
      // 4 words instead of 3.
      if (w.size() != count + 1) {
        return fail(verb + " takes " + std::to_string(count) + " number" + (count == 1 ? "" : "s") +
                    ", got " + std::to_string(w.size() - 1));
      }
      values.resize(count);
      for (size_t i = 0; i < count; ++i) {
        if (!number(w[i + 1], values[i])) return fail("\"" + w[i + 1] + "\" is not a number");
      }
      return true;
    };
    std::vector<double> v;
    if (verb == "wait") {
      if (!numbers(1, v)) return false;
      if (v[0] < 0) return fail("wait cannot be negative");
      c.kind = Kind::Wait;
      c.seconds = v[0];
    } else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
      if (!numbers(2, v)) return false;
      c.kind = verb == "tap"    ? Kind::Tap
               : verb == "down" ? Kind::Down
               : verb == "move" ? Kind::Move
                                : Kind::Up;
      c.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
    } else if (verb == "drag") {
      if (!numbers(5, v)) return false;
      // Zero is allowed; ScriptPlayer still spreads such a drag over one frame.
      if (v[4] < 0) return fail("drag time cannot be negative");
      c.kind = Kind::Drag;
      c.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
      c.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
      c.seconds = v[4];
    } else if (verb == "back" || verb == "quit") {
      if (w.size() != 1) return fail(verb + " takes nothing after it");
      c.kind = verb == "back" ? Kind::Back : Kind::Quit;
    } else if (verb == "screenshot") {
      // The rest of the line is the file, so names may hold spaces.
      std::string file = trim(line.substr(verb.size()));
      if (file.empty()) return fail("screenshot needs a file name");
      c.kind = Kind::Screenshot;
      c.file = file;
    } else if (verb == "nodes") {
      if (w.size() != 2) return fail("nodes takes one name");
      c.kind = Kind::Nodes;
      c.name = w[1];
    } else {
      return fail("unknown command \"" + verb + "\"");
    }
    commands.push_back(std::move(c));
  }
  out = std::move(commands);
  return true;
}

bool loadScript(const std::string& fileName, std::vector<ScriptCommand>& out, std::string& error) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error = "script " + fileName + ": cannot be read";
    return false;
  }
  std::stringstream text;
  // An empty file gives an empty string, which parses as a script with no commands and not as an
  // error.
  text << in.rdbuf();
  return parseScript(text.str(), fileName, out, error);
}

}  // namespace engine
