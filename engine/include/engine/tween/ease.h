// Easing curves: Robert Penner's set as pure functions of normalised time, plus the one default.
// Values are stable numbers (templates may store them) and have names ("OutBack") for templates and logs.
#pragma once

#include <string_view>

namespace engine {

/// An easing curve; every curve maps 0 to 0 and 1 to 1 (Back and Elastic overshoot in between).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Number of curves in Ease (values 0 .. kEaseCount - 1).
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The curve a tween gets when none is set (as in DOTween).
constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased value of `t` (clamped to 0..1) on `curve`.
float ApplyEase(Ease curve, float t);

/// The curve's name, "Linear", "OutBack", ... ("" for a value outside the enum).
std::string_view EaseName(Ease curve);

/// Reads a curve by its exact name; false leaves `out` untouched.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
