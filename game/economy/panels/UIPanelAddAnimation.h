// The score and cash gain overlay ("CanvasTop/PanelAddAnimation"): shows both balances, flies the
// amount gained to the balance it goes to, counts it in, and hides itself 1.5 s after the flight
// began.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class UIPanelAddAnimation : public engine::Component {
 public:
  static engine::Ref<UIPanelAddAnimation> instance;  ///< the overlay, found on first use

  static constexpr float kFlightTime = 1.0f;  ///< seconds the amount flies
  static constexpr float kShowTime = 1.5f;    ///< seconds from the flight's start to hiding

  engine::Ref<engine::Text> scoreText;   ///< the score balance
  engine::Ref<engine::Text> cashText;    ///< the cash balance (money format)
  engine::Ref<engine::Text> amountText;  ///< the amount that flies
  int scoreAmount = 0;                   ///< score before the gain
  int cashAmount = 0;                    ///< cash before the gain, in cents
  int amount = 0;                        ///< the gain (doubled when bDouble)
  bool bDouble = false;                  ///< the gain counts twice; "* 2" follows the amount
  bool bCash = false;                    ///< the gain goes to cash, else to the score
  engine::Vec3 amountTextPosition;       ///< the amount's place in the template
  bool descr = false;                    ///< a flight is running
  std::function<void()> actionFinish;    ///< called once the overlay hides; may be empty

  /// Shows the overlay for one gain; does nothing when the scene has no overlay.
  static void Show(int score, int cash, int amount, bool bDouble, bool bCash,
                   std::function<void()> actionFinish);

  /// Records the amount's place before the overlay is first shown.
  void Awake() override;
  /// Each showing runs the gain sequence.
  void OnEnable() override;
  /// Hiding ends the flight.
  void OnDisable() override;

 private:
  void Play();
  void Finish();
};
