// Looks up the player's province, city and district from the IP address once per start, through
// the map service's IP location query, and stores them. It asks only after the player has agreed to
// this version's privacy policy, and only over https (or to loopback). The service address and its
// three keys are settings ("locUrl", "locKey1".."locKey3" of Config); a key is part of the query, so
// the address asked is never logged.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"

class JsonReader;

/// The place of an IP location reply.
struct AddressDetail {
  std::string province, city, district, street, street_number;
  int city_code = 0;
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// The "content" object of an IP location reply.
struct LocationContent {
  std::string address;
  AddressDetail address_detail;
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// An IP location reply; "status" 0 means found.
struct LocationPlain {
  int status = -1;
  std::string address;
  LocationContent content;
  void ReadJson(JsonReader& r, const nlohmann::json& j);
  /// Reads a reply body; false (and `out` left at its defaults) when it is not a reply.
  static bool Parse(const std::string& body, LocationPlain& out);
};

class LocCom : public engine::Component {
 public:
  /// Path of the query below the service address.
  static constexpr const char* kPath = "/location/ip";

  /// Waits for the privacy agreement when it is not given yet.
  void Awake() override;
  /// Looks the location up when consent for this version holds.
  void Start() override;
  void OnDestroy() override;

  /// Sends the query once (later calls return at once): a random configured key, a service address
  /// that is https or loopback, and consent for this version; otherwise one debug line and nothing.
  void RequestLocation();
  /// True once the query was sent.
  bool requested() const { return requested_; }

  /// The configured keys that are not empty, in order.
  static std::vector<std::string> ConfiguredKeys();

 private:
  void OnReply(const std::string& error, int status, const std::string& body);
  bool requested_ = false;
};
