#pragma once

// What a physics contact on the level means, by the tag of the node touched. The level's
// contact routing reads only this table, so a tag it maps to None (the bucket rims') can
// never be scored as a peg hit or a landing.
namespace board {

enum class ContactRole {
  None,  // a plain bounce: no rule reads the tag
  Wall,  // the edge box (Config.EDGEBOX_TAG)
  Ball,  // a falling or reward ball (DROP_BUBBLE_TAG)
  Peg,   // one of the six bounce pegs (ABSTUCT_TAG + 1..6)
  Slot,  // a bucket slot (above BUCKET_TAG)
};

// The role of a node tagged `tag`; `wallTag` is the configured tag of the walls.
ContactRole contactRole(int tag, int wallTag);

}  // namespace board
