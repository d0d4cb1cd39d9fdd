// Goods: the account server's points shop below "/v1" and the separate goods-order service.
#pragma once

#include <httplib.h>

#include "context.h"

namespace opserver {

/// Registers "/v1/good/query_good/", "/v1/trans/add_good_trans/" and "/v1/trans/query_good_trans/".
void AddGoodsRoutes(httplib::Server& server, Context& ctx);

/// Registers the goods-order service: GET "/quindar/goods/list", "/quindar/order/submit",
/// "/quindar/order/list", answered with {"flag", "code", "desc"[, "data"]}.
void AddGoodsOrderServiceRoutes(httplib::Server& server, Context& ctx);

}  // namespace opserver
