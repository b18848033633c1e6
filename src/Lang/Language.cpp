/*
 * Looks texts up in the English table and falls back to the key itself.
 */
#include "Lang/Language.h"

#include <set>

#include "Lang/EN.h"
#include "Lib/Log.h"

const std::map<std::string, std::string>& gLanguage = languageEN();

const std::string& langText(const std::string& key) {
  const auto& table = languageEN();
  auto it = table.find(key);
  if (it != table.end()) return it->second;
  static std::set<std::string> missing;
  // Set elements never move, so the returned reference stays valid as more keys are added.
  auto [at, fresh] = missing.insert(key);
  if (fresh) Log::w("language: no text for key %s", key.c_str());
  return *at;
}
