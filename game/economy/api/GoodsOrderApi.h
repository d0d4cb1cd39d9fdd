// The calls to the goods-order service of the offline exchange: the goods list, an order, and the
// player's orders, each an unsigned GET (MyHttpClient::Get) below the configured base address. The
// order's query carries the player's name, phone and address, so the base address must be https or
// plain http to a loopback address, and no log line shows a query. Results arrive on the main loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/api/ExchangeRecords.h"
#include "energy/ShopItem.h"
#include "engine/core/object.h"

class GoodsOrderApi {
 public:
  static constexpr const char* GOODS_LIST = "/quindar/goods/list";      ///< the goods
  static constexpr const char* ORDER_SUBMIT = "/quindar/order/submit";  ///< one order
  static constexpr const char* ORDER_LIST = "/quindar/order/list";      ///< the player's orders
  /// Config key of the service's base address (scheme and host, no trailing "/").
  static constexpr const char* URL_KEY = "goodsOrderUrl";
  /// The "ts" of the order list: the zero date and time in the device's (Chinese) date format.
  static constexpr const char* ZERO_DATE_TEXT = "0001/1/1 0:00:00";
  /// Replies longer than this many bytes are not read.
  static constexpr size_t MAX_REPLY_BYTES = 1 << 20;

  /// The base address from the configuration; empty, with one error line naming the setting, when
  /// it is missing or neither https nor plain http to a loopback address.
  static std::string BaseUrl();

  /// The goods list; `action` gets it when it arrived and reads (a failure is logged and calls
  /// nobody). Dropped when `owner` is gone by then.
  static void QueryGoodsList(std::function<void(std::shared_ptr<ShopProductList>)> action,
                             engine::ObjectId owner = {});
  /// Places `order`; `outcome` runs exactly once, with the reply when it arrived and reads, else
  /// with null (no base address, transport failure, unreadable reply).
  static void SubmitOrder(const SubmitExchangeGoods& order,
                          std::function<void(const SubmitExchangeGoodsResp* reply)> outcome);
  /// The orders of the offline player `userId`; `action` gets the reply when it arrived and reads.
  static void QueryOrders(const std::string& userId,
                          std::function<void(const GetExchangeRecordsResp&)> action,
                          engine::ObjectId owner = {});
};
