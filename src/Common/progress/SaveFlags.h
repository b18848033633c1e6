#pragma once

// The two flags of every save. upload: the per-key mirror may be sent (it is, while the
// player's Facebook id is known). noFlush: the write waits for the next flush by anyone.
struct SaveFlags {
  bool upload = true;
  bool noFlush = false;

  // The start-up's batches: no mirror, one flush at the end.
  static constexpr SaveFlags localBatch() { return {.upload = false, .noFlush = true}; }
  // Local only, flushed at once.
  static constexpr SaveFlags localOnly() { return {.upload = false, .noFlush = false}; }
};
