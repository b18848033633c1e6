#pragma once

// The portrait design surface every layout and rule is drawn on, in design points. The
// screen modes fit it to the real screen; nothing else writes these numbers out.
inline constexpr float kDesignWidth = 720.0f;
inline constexpr float kDesignHeight = 1280.0f;
