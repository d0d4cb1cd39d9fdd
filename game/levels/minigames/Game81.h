// Copy the elephant: a tap on the elephant shows the copy button; copying places a second elephant
// beside the first and wins. Watching the video only says it stays alone.
#pragma once

#include "levels/GameBase.h"

class Game81 : public GameBase {
 public:
  engine::Ref<engine::Node> objBtnCopy;        ///< the copy button, hidden at the start
  engine::Ref<engine::Node> objElephent;       ///< the elephant
  engine::Ref<engine::Node> objElephentLeft;   ///< where the elephant goes
  engine::Ref<engine::Node> objElephentRight;  ///< where its copy goes

  void Start() override;
  /// A rewarded video; whatever comes of it, the toast "看视频，我依旧孤单..".
  void ClickWatchVideo();
  /// Shows the copy button (the template binds it to a hidden tap target on the elephant).
  void ShowCopyButton();
  /// The copy moves right and the elephant left over 0.3 s; its arrival wins after 0.8 s. Once only:
  /// the copy button hides.
  void StartCopy();
  /// The four nodes are set and some button of the level is bound to ShowCopyButton.
  bool CheckLevel(std::string& why) const override;

 private:
  bool copied_ = false;
};
