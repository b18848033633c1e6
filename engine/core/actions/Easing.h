#pragma once

namespace engine::easing {

// Curves over progress t in 0..1; each gives 0 at 0 and 1 at 1.
float easeIn(float t, float rate);     // t^rate
float easeOut(float t, float rate);    // t^(1/rate)
float easeInOut(float t, float rate);  // easeIn on the first half, mirrored on the second
float backIn(float t);
float backOut(float t);
float elasticOut(float t, float period);
float bounceOut(float t);
float sineIn(float t);
float sineOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);

}  // namespace engine::easing
