// The goods catalogue of the points shop: one good (ShopItem) and the catalogue document
// (ShopProductList), read by field name from the catalogue JSON.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

class JsonReader;

/// One good of the points catalogue.
class ShopItem {
 public:
  uint64_t id = 0;          ///< good id, sent as "productId" when ordering
  std::string name;         ///< name
  int price = 0;            ///< price in points
  std::string detailUrl;    ///< address of a detail page
  int status = 0;           ///< status code
  std::string coverUrlBig;  ///< large picture address (detail panel)
  std::string coverUrl;     ///< list picture address
  std::string createdTime;  ///< creation time
  std::string detail;       ///< long description
  std::string summary;      ///< short description
  int type = 0;             ///< kind of good
  int priceOriginal = 0;    ///< price before reduction
  int priceExpress = 0;     ///< delivery charge
  int position = 0;         ///< sort position

  /// Fills the record from its JSON object; an id that is not a non-negative integer fails the read.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// The catalogue document.
class ShopProductList {
 public:
  bool flag = false;           ///< the service's success flag
  int code = 0;                ///< the service's code
  std::string desc;            ///< the service's message
  std::vector<ShopItem> data;  ///< the goods, in display order

  /// The catalogue last loaded (set by the exchange panel); null before.
  static std::shared_ptr<ShopProductList> _instance;

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
  /// Reads a catalogue document; null (with a log line) when it is damaged.
  static std::shared_ptr<ShopProductList> Parse(std::string_view text);
};
