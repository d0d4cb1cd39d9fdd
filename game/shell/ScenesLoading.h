// The loading scene's component: loads the game scene on top of the loading scene, waits until it
// is there, then unloads the loading scene.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

class ScenesLoading : public engine::Component {
 public:
  std::string sceneTargetName;               ///< the game scene to load
  std::shared_ptr<engine::SceneLoad> async;  ///< the load under way

  /// Starts LoadScene.
  void Start() override;
  /// Loads `sceneTargetName` additively, waits for it, then unloads "loading".
  engine::Routine LoadScene();
};
