// The ad weight configuration fetched at start-up: per ad slot kind, a weighted list of networks,
// and two weighted lists of landing pages. Lists missing from the document are empty, and every
// choice from an empty list gives key 1 (ByteDance) or no page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ADEntity.h"
#include "ads/H5Entity.h"

class ConfigEntity {
 public:
  std::vector<ADEntity> splashEntities;  ///< splash slot networks
  std::vector<ADEntity> rewardEntities;  ///< rewarded-video networks
  std::vector<ADEntity> fullEntities;    ///< full-screen video networks
  std::vector<ADEntity> bannerEntities;  ///< banner networks
  std::vector<H5Entity> h5Entities;      ///< landing pages on Android and other platforms
  std::vector<H5Entity> h5EntitiesIOS;   ///< landing pages on iOS

  /// Network key for the splash slot, chosen by weight.
  int getSplashKeyByWeight() const { return getWeightedRandom(splashEntities); }
  /// Network key for rewarded videos, chosen by weight.
  int getRewardKeyByWeight() const { return getWeightedRandom(rewardEntities); }
  /// Network key for full-screen videos, chosen by weight.
  int getFullKeyByWeight() const { return getWeightedRandom(fullEntities); }
  /// Network key for banners, chosen by weight.
  int getBannerKeyByWeight() const { return getWeightedRandom(bannerEntities); }
  /// A landing page of `h5Entities` chosen by weight; none when the chosen key names no page.
  std::optional<H5Entity> getH5EntityByWeight() const { return PickPage(h5Entities); }
  /// The same from `h5EntitiesIOS`.
  std::optional<H5Entity> getH5EntityIOSByWeight() const { return PickPage(h5EntitiesIOS); }

  /// Weighted random key over the networks' key and weight pairs.
  static int getWeightedRandom(const std::vector<ADEntity>& list);
  /// Weighted random key over the pages' key and weight pairs.
  static int getWeightedRandom(const std::vector<H5Entity>& list);
  /// Weighted random key: r uniform in [0, sum of weights) from the engine's random service, then
  /// WeightEntity::KeyForDraw; 1 for an empty list or all weights 0.
  static int getWeightedRandom(const std::vector<WeightEntity>& list);

  /// Fills the lists from the ad weight document's object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
  /// Reads the ad weight document into a fresh record; false (and `out` untouched) when it does not
  /// read, with the reason in `error`.
  static bool Parse(std::string_view text, ConfigEntity& out, std::string* error = nullptr);

 private:
  static std::optional<H5Entity> PickPage(const std::vector<H5Entity>& pages);
};
