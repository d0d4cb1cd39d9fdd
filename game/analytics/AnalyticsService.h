// What the three analytics facades share: each starts its service only once the player has agreed
// to the privacy policy of the running version (at its start, or on "AGREE_PRIVACY"), and drops every
// event while that consent does not hold, so a refusal later in the run stops it too. On the desktop
// the services are stand-ins that write each event as one JSON line to "analytics.jsonl" in the data
// folder: service, event and parameters, never an id or a key.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/component.h"

/// An event parameter: a text or a whole number.
using AnalyticsValue = std::variant<std::string, long long>;
/// Event parameters in order.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService : public engine::Component {
 public:
  /// File of the desktop stand-in services, inside the data folder.
  static constexpr const char* kFileName = "analytics.jsonl";

  /// Listens for the agreement; a later duplicate of the same facade destroys itself.
  void Awake() override;
  /// Starts the service when consent for this version is already stored.
  void Start() override;
  void OnDestroy() override;

  /// Starts the service once, when consent for this version holds; later calls return at once.
  void Init();
  /// True while the service runs and consent holds.
  bool Running() const;
  /// True when the SDK's own debug output is on (only when this is not a release build).
  bool debugOutput() const { return debugOutput_; }

 protected:
  /// The service's name in the file ("TalkingData").
  virtual const char* ServiceName() const = 0;
  /// The live instance slot of the facade: true when this component is (or becomes) it.
  virtual bool ClaimInstance() = 0;
  /// Forgets the instance when it is this one.
  virtual void ReleaseInstance() = 0;
  /// What the facade does when its service starts (after the common part).
  virtual void OnServiceStarted() {}
  /// Writes one event when the service runs; dropped otherwise.
  void Record(const std::string& eventId, const AnalyticsParams& params) const;

  bool started_ = false;

 private:
  bool debugOutput_ = false;
};
