/*
 * Decides once, at start, whether a tagged object is visible, from its tag and
 * SettingsData::IsDebug().
 */
#include "shell/ReleaseCheck.h"

#include "engine/core/registry.h"
#include "shell/SettingsData.h"

void ReleaseCheck::Start() {
  engine::Node* n = node();
  n->SetActive(false);
  bool audit = n->HasTag(TAG_AUDIT);
  if (!audit && !n->HasTag(TAG_RELEASE)) return;
  // An object with both tags counts as an audit object.
  n->SetActive(SettingsData::IsDebug() ? audit : !audit);
}

REGISTER_COMPONENT(ReleaseCheck) {}
