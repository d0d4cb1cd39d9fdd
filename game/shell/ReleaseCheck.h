// Shows its object only in audit builds (tag "AUDIT") or only in release builds (tag "RELEASE");
// an object with neither tag stays hidden.
#pragma once

#include "engine/core/component.h"

class ReleaseCheck : public engine::Component {
 public:
  static constexpr const char* TAG_RELEASE = "RELEASE";  ///< shown in release builds
  static constexpr const char* TAG_AUDIT = "AUDIT";      ///< shown in audit builds

  /// Hides the object, then shows it when its tag matches the kind of build.
  void Start() override;
};
