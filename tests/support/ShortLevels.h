#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace support {

namespace short_levels_detail {

inline std::vector<std::string> splitCsvLine(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

inline std::string joinCsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const bool quote = fields[i].find(',') != std::string::npos;
    line += quote ? "\"" + fields[i] + "\"" : fields[i];
  }
  return line;
}

}  // namespace short_levels_detail

// A resource folder for a runner test in which chosen levels give fewer shots than the
// shipped sheet: every entry of the built resources is linked in, except the level sheet,
// which is copied with the "Shots" column of those levels rewritten. The rest of each row
// stays as the levels' tuning left it, so a test that needs a level to run out of shots
// quickly does not depend on how the level is laid out.
//
// Returns the folder's path, or an empty path (with `error` set) when the sheet cannot be
// read or has no "Shots" column.
inline std::filesystem::path resourcesWithShots(const std::filesystem::path& builtRes,
                                                const std::filesystem::path& where,
                                                const std::map<int, int>& shotsOfLevel,
                                                std::string& error) {
  namespace fs = std::filesystem;
  using short_levels_detail::joinCsvLine;
  using short_levels_detail::splitCsvLine;
  std::error_code ec;
  fs::create_directories(where / "levels", ec);
  for (const auto& entry : fs::directory_iterator(builtRes, ec)) {
    const auto name = entry.path().filename();
    if (name == "levels") continue;
    fs::create_symlink(entry.path(), where / name, ec);
  }
  for (const auto& entry : fs::directory_iterator(builtRes / "levels", ec)) {
    const auto name = entry.path().filename();
    if (name == "sheet.csv") continue;
    fs::create_symlink(entry.path(), where / "levels" / name, ec);
  }

  std::ifstream in(builtRes / "levels" / "sheet.csv");
  if (!in) {
    error = "no level sheet in " + builtRes.string();
    return {};
  }
  std::ostringstream out;
  std::string line;
  int shotsColumn = -1;
  for (int row = 0; std::getline(in, line); ++row) {
    auto fields = splitCsvLine(line);
    if (row == 0) {
      for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == "Shots") shotsColumn = static_cast<int>(i);
      }
      if (shotsColumn < 0) {
        error = "the level sheet has no Shots column";
        return {};
      }
    } else if (row >= 2 && static_cast<int>(fields.size()) > shotsColumn) {
      const auto it = shotsOfLevel.find(std::atoi(fields[0].c_str()));
      if (it != shotsOfLevel.end()) {
        fields[shotsColumn] = std::to_string(it->second);
        line = joinCsvLine(fields);
      }
    }
    out << line << '\n';
  }
  std::ofstream(where / "levels" / "sheet.csv") << out.str();
  return where;
}

// Points the game started with `--data-dir <dataDir>` at the resource folder `res`, with
// `moreSettings` (members of the settings object, such as `"host": {...}`) beside it.
inline void useResources(const std::filesystem::path& dataDir, const std::filesystem::path& res,
                         const std::string& moreSettings = "") {
  std::filesystem::create_directories(dataDir);
  std::ofstream(dataDir / "settings.json")
      << "{\"resDir\": \"" << res.string() << "\"" << (moreSettings.empty() ? "" : ", ")
      << moreSettings << "}";
}

}  // namespace support
