/*
 * Runs soundFile over a table of names and expects each to come back with the .ogg extension,
 * whatever it had before.
 */
#include <gtest/gtest.h>

#include "Common/ui/ResourcePaths.h"

TEST(ResourcePaths, SoundFileSwapsOnlyTheLastExtension) {
  // A dot that opens the last path part starts no extension, so ".hidden" gains ".ogg"; an empty
  // name stays empty.
  const struct {
    const char* name;
    const char* built;
  } cases[] = {
      {"Sound/click_generic.mp3", "Sound/click_generic.ogg"},
      {"Music/reward_shoot_music_.mp3", "Music/reward_shoot_music_.ogg"},
      {"Sound/pop.wav", "Sound/pop.ogg"},
      {"Sound/pop.ogg", "Sound/pop.ogg"},
      {"Sound/two.dots.mp3", "Sound/two.dots.ogg"},
      {"Sound/noext", "Sound/noext.ogg"},
      {"v1.2/Sound/pop", "v1.2/Sound/pop.ogg"},  // a dot in a folder is no extension
      {"Sound/.hidden", "Sound/.hidden.ogg"},
      {"pop.mp3", "pop.ogg"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(soundFile(c.name), c.built) << c.name;
}
