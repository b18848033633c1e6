#include "host/JniSignature.h"

namespace host {
namespace {

constexpr std::string_view kText = "Ljava/lang/String;";

// Reads one type code at `pos`, moving past it.
std::optional<char> readCode(std::string_view d, size_t& pos) {
  if (pos >= d.size()) return std::nullopt;
  char c = d[pos];
  if (c == 'I' || c == 'Z' || c == 'V') {
    ++pos;
    return c;
  }
  // substr stops at the end of the text, so a cut-off type name compares unequal.
  if (d.substr(pos, kText.size()) == kText) {
    pos += kText.size();
    return 'T';
  }
  return std::nullopt;
}

}  // namespace

std::optional<JniSignature> JniSignature::parse(std::string_view d) {
  if (d.empty() || d[0] != '(') return std::nullopt;
  JniSignature s;
  size_t pos = 1;
  while (pos < d.size() && d[pos] != ')') {
    auto code = readCode(d, pos);
    // V is valid as a result only.
    if (!code || *code == 'V') return std::nullopt;
    s.arguments.push_back(*code);
  }
  if (pos >= d.size()) return std::nullopt;
  ++pos;
  auto result = readCode(d, pos);
  // Nothing may follow the result: "()VI" is refused.
  if (!result || pos != d.size()) return std::nullopt;
  s.result = *result;
  return s;
}

bool JniSignature::accepts(const nlohmann::json& args) const {
  if (!args.is_array() || args.size() != arguments.size()) return false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const auto& a = args[i];
    switch (arguments[i]) {
      case 'I':
        // 5 passes, while 5.0 and "5" do not.
        if (!a.is_number_integer()) return false;
        break;
      case 'Z':
        if (!a.is_boolean()) return false;
        break;
      case 'T':
        if (!a.is_string()) return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace host
