// A button that, besides the ordinary click, reports double clicks, triple clicks and long presses.
// A click that ends a press whose long press fired raises nothing.
#pragma once

#include "engine/core/bound_event.h"
#include "engine/ui/button.h"

class UIButton : public engine::Button {
 public:
  engine::BoundEvent m_onLongPress;    ///< raised once per press held long enough
  engine::BoundEvent m_onDoubleClick;  ///< raised on the second click of a series
  engine::BoundEvent m_onThreeClick;   ///< raised on the third click of a series
  bool m_isStartPress = false;         ///< a press is in progress
  float m_curPointDownTime = 0;        ///< engine time of the press (seconds)
  float m_longPressTime = 1;           ///< hold time of a long press (seconds)
  bool m_longPressTrigger = false;     ///< the long press of the current or last press fired

  /// The long-press event.
  engine::BoundEvent& OnLongPress() { return m_onLongPress; }
  /// The double-click event.
  engine::BoundEvent& OnDoubleClick() { return m_onDoubleClick; }
  /// The triple-click event.
  engine::BoundEvent& OnThreeClick() { return m_onThreeClick; }

  void OnPointerDown(engine::PointerEvent& e) override;   ///< notes the press
  void OnPointerUp(engine::PointerEvent& e) override;     ///< the press ends
  void OnPointerExit(engine::PointerEvent& e) override;   ///< the press no longer counts as held
  void OnPointerClick(engine::PointerEvent& e) override;  ///< click, double or triple click
  void Update() override;                                 ///< fires the long press
};
