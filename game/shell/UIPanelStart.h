// The start panel: shown while the game starts; it fetches the remote switch list and raises
// "INIT_OK" when the fetch ends, whatever its outcome.
#pragma once

#include <string>

#include "engine/core/component.h"

class UIPanelStart : public engine::Component {
 public:
  static engine::Ref<UIPanelStart> instance;  ///< the start panel, set when it is first shown

  /// Records the instance.
  void Awake() override;
  /// Fetches the switch list from "switchUrl" with the query "random" = Unix time.
  void Start() override;
  /// Forgets the instance.
  void OnDestroy() override;

  /// Applies the fetch's reply to the switch list and raises "INIT_OK".
  void OnSwitchReply(const std::string& ret, const std::string& response);
};
