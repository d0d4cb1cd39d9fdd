// Receives the host's JSON results ("OnResult") and raises the event each one names on the event
// bus, with the whole text as the event's data. Only the answers the game asks the host for may be
// raised this way; anything else is logged and dropped, so a host cannot fake game events such as
// the privacy agreement. Logs name the event and its keys, never a value (codes, open ids).
#pragma once

#include <string>

#include "engine/core/component.h"

class AndroidNativeCallback : public engine::Component {
 public:
  /// Keeps its object across scene changes.
  void Awake() override;
  /// The host's send-message entry: handles `result` at once.
  void OnResult(const std::string& result) { HandleResult(result); }

  /// Checks one JSON result and raises its event; returns false when it was dropped.
  static bool HandleResult(const std::string& result);
  /// A host result (or request) for the log: its "EVENT_ID" and the names of its other keys in
  /// braces ("EVENT_WX_LOGIN {code errCode}"), never a value.
  static std::string DescribeResult(const std::string& result);
  /// True for the "EVENT_ID" values a host result may carry.
  static bool IsHostAnswer(const std::string& eventId);
};
