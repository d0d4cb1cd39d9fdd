// Count the tomato slices: the slices lie at their start points; the right count sends each slice
// to its own target point, one after another, and the level is won when the last one arrives.
#pragma once

#include <vector>

#include "levels/NumberEntryLevel.h"

class Game13 : public NumberEntryLevel {
 public:
  std::vector<engine::Ref<engine::Node>> arrayOkTransforms;    ///< target points, one per slice
  std::vector<engine::Ref<engine::Node>> arrayInitTransforms;  ///< start points
  engine::Ref<engine::Node> parentPosTrans;                    ///< parent of the slices
  engine::Ref<engine::Node> objTomatoSlice;                    ///< the slice copied for each target
  std::vector<engine::Ref<engine::Node>> listObj;              ///< the slices made
  engine::Ref<engine::Text> textNumber;                        ///< the number entered
  engine::Ref<engine::Node> objNumbersRoot;                    ///< number labels shown at the end

  /// Places one slice per target point; slice i at start point i modulo the number of start points.
  void Start() override;
  /// The right count shows the numbers and moves slice i to target i over 0.5 s, 0.5 s x i after
  /// the press; the last arrival wins at the slices' parent after 0.8 s. Any other count does
  /// nothing; once the count is accepted, the keys do nothing more.
  void ClickOK() override;
  /// At least one start and one target point, all set, a slice, its parent and a number label.
  bool CheckLevel(std::string& why) const override;

 protected:
  engine::Text* EntryLabel() const override { return textNumber.get(); }
  bool EntryOpen() const override { return !bAccepted && !HasResult(); }

 private:
  bool bAccepted = false;
};
