#pragma once

#include <set>
#include <string>

namespace restest {

// What a name the game uses stands for among the built resources, by the rules the loaders
// follow: "X.plist" (a frame list or a particle description) is "X.json", "X.atlas" is
// "X.atlas.json", "X.csb" and a layout named without extension are "X.json", sounds
// ("X.mp3", "X.wav", or "Sound/X", "Music/X") are built as "X.ogg", pictures are files or
// frames of the art manifest, ".fnt" names are font keys of the game's font styles and
// TrueType names are font files.
struct BuiltTarget {
  enum class Kind {
    File,         // `path` under the built res folder
    FileOrFrame,  // the same, or a frame name of the art manifest
    FontKey,      // a name the game's font styles know
    FontFile,     // an absolute file, or a file name under res or in the font folders
  };
  Kind kind = Kind::File;
  std::string path;
};

BuiltTarget builtTargetFor(const std::string& name);

// Whether a quoted string is a resource name: a file name with one of the resource
// extensions, or a path whose first folder is one of `prefixes` ("Anim", "Sound", ...).
// Strings with spaces or other punctuation are text, not names.
bool looksLikeResource(const std::string& s, const std::set<std::string>& prefixes);

// A name made at run time from a printf form ("huo_daiji_%02d.png", "map%d.png").
bool isRunTimeForm(const std::string& s);
// The form with its one conversion filled in by a number.
std::string expandForm(const std::string& form, int value);

}  // namespace restest
