/*
 * Turns the wheel's saved record into the spins left today. Whatever fails the date or count check
 * is replaced by a fresh record, so the number conversion sees only one to six digits and cannot
 * overflow an int.
 */
#include "WorldScene/Timers/LotteryCount.h"

#include <algorithm>
#include <cctype>

namespace {

bool isDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == 4 || i == 7) continue;
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

bool isCount(const std::string& text) {
  return !text.empty() && text.size() <= 6 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

}  // namespace

LotteryDay lotterySpinsLeft(const std::string& record, const std::string& today, int perDay) {
  const LotteryDay fresh{std::max(perDay, 0), today + ",0"};
  const size_t comma = record.find(',');
  if (comma == std::string::npos) return fresh;
  const std::string date = record.substr(0, comma);
  const std::string count = record.substr(comma + 1);
  if (!isDate(date) || !isCount(count)) return fresh;
  // Year-first dates padded with zeros sort as text in calendar order: "2024-09-30" comes before
  // "2024-10-01".
  if (date < today) return fresh;
  if (date > today) return {0, record};
  const int used = std::stoi(count);
  return {std::max(perDay - used, 0), record};
}
