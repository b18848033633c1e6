#pragma once

#include <map>
#include <string>

// The text table in force; always the English one.
extern const std::map<std::string, std::string>& gLanguage;

// The text of `key`. A key the table lacks is logged once and comes back as itself, so a
// missing text shows as its key instead of an empty label.
const std::string& langText(const std::string& key);
