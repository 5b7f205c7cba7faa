// Easing functions: pure maps of [0, 1] onto [0, 1].
#pragma once

namespace Engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine };

float Evaluate(Ease ease, float t);

}  // namespace Engine
