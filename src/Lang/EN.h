#pragma once

#include <map>
#include <string>

// The English text table: text key to UTF-8 text ("\n" breaks a line).
const std::map<std::string, std::string>& languageEN();
