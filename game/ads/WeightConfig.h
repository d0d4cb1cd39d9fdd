// The daily treasure box's landing page: the platform side picks a key by weight, and the page with
// that key comes from the online parameter "IAD_DEFAULT" (a JSON list of H5ConfigEntity), whose
// built-in default is the "iadDefault" setting of the Config document.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/H5ConfigEntity.h"

class WeightConfig {
 public:
  /// The analytics facade's GetCustomProperty (key, default -> value).
  using CustomProperty = std::function<std::string(const std::string& key, const std::string& def)>;

  /// The key chosen by "getTypeByWeight" of the platform-side class "com.config.WeightConfig". When
  /// the platform side gives no number (the desktop answers nothing) the choice is made here, by
  /// weight over the list of that name.
  static int getTypeByWeight(const std::string& key);
  /// The landing page whose key the platform side chose for "IAD_DEFAULT"; none when no page has that
  /// key, or (after an error line) when the list does not read.
  static std::optional<H5ConfigEntity> getH5ConfigEntityByWeight();

  /// The list under "IAD_DEFAULT": the online parameter, else the built-in default.
  static std::string GetList(const std::string& key);
  /// Plugs in the analytics facade's online parameters; without it the built-in default is used.
  static void SetCustomPropertyReader(CustomProperty fn);
};
