#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "Common/progress/SaveValue.h"

class User;

// A value of the field table: a fixed one, or one the run decides (the configuration, the
// clock, another field). A rule gets the record and the key it decides for.
class FieldValue final {
 public:
  using Rule = SaveValue (*)(const User& user, const std::string& key);

  template <typename T>
  requires(std::constructible_from<SaveValue, T> &&
           !std::is_function_v<std::remove_pointer_t<std::decay_t<T>>>) FieldValue(T fixed)
      : fixed_(SaveValue(fixed)) {}
  FieldValue(Rule rule) : rule_(rule) {}

  SaveValue of(const User& user, const std::string& key) const {
    return rule_ ? rule_(user, key) : fixed_;
  }

 private:
  SaveValue fixed_;
  Rule rule_ = nullptr;
};

// Where a saved value lives in the record; its type is the field's.
using UserMember =
    std::variant<bool User::*, int User::*, int64_t User::*, double User::*, std::string User::*>;

// One saved field of the player record: the key it is saved under (its name), the field,
// the value a new save writes, and the default a load takes for a missing, unreadable or
// out-of-range value.
struct UserField {
  const char* key;
  UserMember member;
  FieldValue newSave;
  FieldValue fallback;
};

// Saved fields under numbered keys: "MapLock<i>Unlocked", "ShowRate<i>", "Achievement<g>".
// The record holds one entry per number; `name` is how the start-up orders refer to the
// family.
using UserFamilyMember = std::variant<std::map<int, bool> User::*, std::map<int, int> User::*>;
struct UserFieldFamily {
  const char* name;
  std::string (*key)(int number);
  UserFamilyMember member;
  FieldValue newSave;
  FieldValue fallback;
};

// The one list of the record's saved fields, in the order of User's declaration.
const std::vector<UserField>& userFields();
const std::vector<UserFieldFamily>& userFieldFamilies();
// The row of `key`, or nullptr.
const UserField* findUserField(const std::string& key);
const UserFieldFamily* findUserFieldFamily(const std::string& name);
