// One day cell of the task panel's seven-day series: locked, done or ready.
#pragma once

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class UIPanelTaskSignItem : public engine::Component {
 public:
  static constexpr int STATE_LOCKED = 0;  ///< not reached yet
  static constexpr int STATE_DONE = 1;    ///< signed
  static constexpr int STATE_READY = 2;   ///< can be taken now

  engine::Ref<engine::Image> imageLock;   ///< the lock
  engine::Ref<engine::Image> imageOK;     ///< the done mark
  engine::Ref<engine::Text> textWaitGet;  ///< the "waiting" text
  engine::Ref<engine::Image> imageKey;    ///< optional key picture
  engine::Ref<engine::Image> imageFrame;  ///< the frame
  engine::Ref<engine::Image> imageBG;     ///< optional background
  engine::SpriteRef spriteUndo;           ///< background of a cell not done
  engine::SpriteRef spriteDone;           ///< background of a done cell
  int state = -1;                         ///< the state shown, -1 before the first SetState

  /// Shows `state` (one of the STATE_ values); any other value changes nothing.
  void SetState(int state);
};
