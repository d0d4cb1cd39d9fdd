// Records of the goods-order service (the offline exchange): the order's parameters, the order
// reply, and the player's orders with their shipping state. Read by field name like every reply.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "economy/net/MyHttpClient.h"
#include "energy/ShopItem.h"

class JsonReader;

/// The parameters of one order, in the order the service takes them.
class SubmitExchangeGoods {
 public:
  std::string userId;     ///< the offline player id (UserData::GetUserID)
  std::string productId;  ///< the good's "id" as decimal text
  std::string name;       ///< addressee (personal data: never logged)
  std::string phone;      ///< addressee's telephone (personal data: never logged)
  std::string address;    ///< delivery address (personal data: never logged)

  /// The query parameters "userId", "productId", "name", "phone", "address".
  FormFields ToParams() const;
};

/// The reply to an order.
class SubmitExchangeGoodsResp {
 public:
  bool flag = false;  ///< the service's success flag
  int code = 0;       ///< 0 on success
  std::string desc;   ///< the service's message

  /// The order was taken: "flag" true and "code" 0.
  bool IsSuccess() const { return flag && code == 0; }
  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// One order of the offline player.
class ExchangeRecord {
 public:
  static constexpr const char* STATUS_INIT = "0";       ///< not yet shipped
  static constexpr const char* STATUS_DELIVERED = "1";  ///< shipped

  int id = 0;                       ///< order id
  std::string userId;               ///< the offline player id
  std::optional<ShopItem> product;  ///< the good ordered
  std::string addressee;            ///< addressee
  std::string address;              ///< delivery address
  std::string phone;                ///< addressee's telephone
  std::string expressInfo;          ///< carrier and tracking text
  int status = 0;                   ///< see STATUS_INIT, STATUS_DELIVERED
  std::string createdTime;          ///< as the service writes it

  /// True when the status is STATUS_DELIVERED.
  bool IsDelivered() const { return std::to_string(status) == STATUS_DELIVERED; }
  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// The reply listing the player's orders.
class GetExchangeRecordsResp {
 public:
  bool flag = false;                 ///< the service's success flag
  int code = 0;                      ///< the service's code
  std::string desc;                  ///< the service's message
  std::vector<ExchangeRecord> data;  ///< the orders, in list order (none without "data")

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};
