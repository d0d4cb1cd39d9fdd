/*
 * Passes the counting keys to NumberEntry while EntryOpen allows it, using whichever label the
 * derived level returns; no copy of the number is kept here.
 */
#include "levels/NumberEntryLevel.h"

#include "engine/core/registry.h"
#include "levels/NumberEntry.h"

void NumberEntryLevel::ClickAdd() {
  if (EntryOpen()) NumberEntry::Add(EntryLabel());
}

void NumberEntryLevel::ClickReduce() {
  if (EntryOpen()) NumberEntry::Reduce(EntryLabel());
}

void NumberEntryLevel::ClickClear() {
  if (EntryOpen()) NumberEntry::Clear(EntryLabel());
}

std::optional<int> NumberEntryLevel::Entered() const { return NumberEntry::Read(EntryLabel()); }

bool NumberEntryLevel::CheckEntry(const char* field, std::string& why) const {
  return NumberEntry::CheckLabel(EntryLabel(), field, why);
}

// ClickOK is registered through the base class, and virtual dispatch leads the press to the
// concrete level's own judging.
REGISTER_COMPONENT(NumberEntryLevel) {
  r.Base<GameBase>()
      .Method("ClickAdd", &NumberEntryLevel::ClickAdd)
      .Method("ClickReduce", &NumberEntryLevel::ClickReduce)
      .Method("ClickClear", &NumberEntryLevel::ClickClear)
      .Method("ClickOK", &NumberEntryLevel::ClickOK);
}
