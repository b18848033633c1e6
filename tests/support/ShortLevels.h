#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// A resource folder at `where` in which every entry of the built resources is linked in,
// except the level sheet, which is copied through `edit` (given every row split into its
// fields, the two heading rows first), and the layouts of `ownLayouts`, which are left to
// the caller. Rows `edit` leaves alone are copied as they were. Returns false (with `error`
// set) when the sheet cannot be read or `edit` refuses it.
template <class Edit>
bool resourcesWithSheet(const std::filesystem::path& builtRes, const std::filesystem::path& where,
                        const std::vector<std::string>& ownLayouts, Edit edit, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(where / "levels" / "layouts", ec);
  for (const auto& entry : fs::directory_iterator(builtRes, ec)) {
    const auto name = entry.path().filename();
    if (name == "levels") continue;
    fs::create_symlink(entry.path(), where / name, ec);
  }
  for (const auto& entry : fs::directory_iterator(builtRes / "levels", ec)) {
    const auto name = entry.path().filename();
    if (name == "sheet.csv" || name == "layouts") continue;
    fs::create_symlink(entry.path(), where / "levels" / name, ec);
  }
  for (const auto& entry : fs::directory_iterator(builtRes / "levels" / "layouts", ec)) {
    const auto name = entry.path().filename();
    if (std::find(ownLayouts.begin(), ownLayouts.end(), name.string()) != ownLayouts.end())
      continue;
    fs::create_symlink(entry.path(), where / "levels" / "layouts" / name, ec);
  }

  std::ifstream in(builtRes / "levels" / "sheet.csv");
  if (!in) {
    error = "no level sheet in " + builtRes.string();
    return false;
  }
  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
    rows.push_back(short_levels_detail::splitCsvLine(line));
  }
  const std::vector<std::vector<std::string>> before = rows;
  if (!edit(rows, error)) return false;
  std::ofstream out(where / "levels" / "sheet.csv");
  for (size_t i = 0; i < rows.size(); ++i) {
    out << (rows[i] == before[i] ? lines[i] : short_levels_detail::joinCsvLine(rows[i])) << '\n';
  }
  return true;
}

// A resource folder for a runner test in which chosen levels give fewer shots than the
// shipped sheet: the "Shots" column of those levels rewritten, the rest of each row as the
// levels' tuning left it, so a test that needs a level to run out of shots quickly does not
// depend on how the level is laid out.
//
// Returns the folder's path, or an empty path (with `error` set) when the sheet cannot be
// read or has no "Shots" column.
inline std::filesystem::path resourcesWithShots(const std::filesystem::path& builtRes,
                                                const std::filesystem::path& where,
                                                const std::map<int, int>& shotsOfLevel,
                                                std::string& error) {
  auto edit = [&](std::vector<std::vector<std::string>>& rows, std::string& why) {
    const auto& heading = rows.empty() ? std::vector<std::string>{} : rows.front();
    const auto shots = std::find(heading.begin(), heading.end(), "Shots");
    if (shots == heading.end()) {
      why = "the level sheet has no Shots column";
      return false;
    }
    const size_t column = static_cast<size_t>(shots - heading.begin());
    for (size_t i = 2; i < rows.size(); ++i) {
      if (rows[i].size() <= column) continue;
      const auto it = shotsOfLevel.find(std::atoi(rows[i][0].c_str()));
      if (it != shotsOfLevel.end()) rows[i][column] = std::to_string(it->second);
    }
    return true;
  };
  return resourcesWithSheet(builtRes, where, {}, edit, error) ? where : std::filesystem::path();
}

// A resource folder for a runner test in which level `to` is a copy of level `from` (its
// row of the sheet and its layout), so that a road already known to win `from` wins `to`
// too, whatever the levels' tuning makes of `to`. Returns the folder's path, or an empty
// path (with `error` set) when either level is missing.
inline std::filesystem::path resourcesWithLevelCopied(const std::filesystem::path& builtRes,
                                                      const std::filesystem::path& where, int from,
                                                      int to, std::string& error) {
  auto layoutOf = [](int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%03d.txt", level);
    return std::string(name);
  };

  auto edit = [&](std::vector<std::vector<std::string>>& rows, std::string& why) {
    auto rowOf = [&rows](int level) -> std::vector<std::string>* {
      for (size_t i = 2; i < rows.size(); ++i) {
        if (!rows[i].empty() && std::atoi(rows[i][0].c_str()) == level) return &rows[i];
      }
      return nullptr;
    };
    std::vector<std::string>* source = rowOf(from);
    std::vector<std::string>* target = rowOf(to);
    if (!source || !target) {
      why = "the level sheet has no level " + std::to_string(source ? to : from);
      return false;
    }
    *target = *source;
    (*target)[0] = std::to_string(to);
    return true;
  };
  if (!resourcesWithSheet(builtRes, where, {layoutOf(to)}, edit, error)) return {};
  std::error_code ec;
  std::filesystem::copy_file(builtRes / "levels" / "layouts" / layoutOf(from),
                             where / "levels" / "layouts" / layoutOf(to), ec);
  if (ec) {
    error = "no layout " + layoutOf(from) + ": " + ec.message();
    return {};
  }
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
