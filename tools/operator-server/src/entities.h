// The JSON shapes of the replies, with their keys in the order the game's records declare them.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "settings.h"
#include "store.h"

namespace opserver {

using ojson = nlohmann::ordered_json;

/// `UserInfoEntity`; `token` is the session token the reply hands back.
ojson UserJson(const UserRecord& user, const std::string& token);

/// `GoodEntity`; picture paths beginning with "/" are prefixed with `base`.
ojson GoodJson(const GoodRecord& good, const std::string& base);

/// `ShopItem` of the goods-order service; pictures as in GoodJson.
ojson ShopItemJson(const GoodRecord& good, const std::string& base);

/// `GoodTransEntity`.
ojson GoodTransJson(const GoodOrder& order, const std::string& base);

/// `CashTransEntity` with the `WithDrawEntity` keys in front (list pages are read as either).
ojson CashTransJson(const CashTrans& trans);

/// `PointTransEntity`.
ojson PointTransJson(const PointTrans& trans);

/// `WithDrawEntity`.
ojson TierJson(const WithdrawTier& tier);

/// `ExchangeRecord` of the goods-order service without "phone" and "address": the service is
/// unsigned, so whoever knows a device id could read them, and the game never shows them.
ojson ShopOrderJson(const ShopOrder& order, const std::string& base);

/// A page object; `indexKey` is "pageIndex" or "pageInde", records are shaped by `shape`.
template <class T, class F>
ojson PageJson(const Page<T>& page, const char* indexKey, F shape) {
  ojson out;
  out[indexKey] = page.pageIndex;
  out["pageSum"] = page.pageSum;
  out["pageSize"] = page.pageSize;
  out["recordSum"] = page.recordSum;
  out["recordList"] = ojson::array();
  for (const auto& record : page.records) out["recordList"].push_back(shape(record));
  return out;
}

/// A picture address as the game should fetch it.
std::string PictureUrl(const std::string& path, const std::string& base);

}  // namespace opserver
