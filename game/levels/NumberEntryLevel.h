// The counting levels: a number label that + (ClickAdd), - (ClickReduce, not below 0) and clear
// (ClickClear) change, and an OK button each level judges in its own way. The keys stop once the
// level has a result, or once the level says the entry is closed.
#pragma once

#include <optional>
#include <string>

#include "levels/GameBase.h"

class NumberEntryLevel : public GameBase {
 public:
  void ClickAdd();
  void ClickReduce();
  void ClickClear();
  /// Judges the number entered; each level says how.
  virtual void ClickOK() = 0;

 protected:
  /// The label the keys change (the level's own field).
  virtual engine::Text* EntryLabel() const = 0;
  /// True while the keys may change the number; false once the level has a result.
  virtual bool EntryOpen() const { return !HasResult(); }
  /// The number entered, nothing when the label does not hold one.
  std::optional<int> Entered() const;
  /// The label is set and holds a number; `field` names it in the reason.
  bool CheckEntry(const char* field, std::string& why) const;
};
