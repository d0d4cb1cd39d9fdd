// The server's settings: shared salt, login rule, calendar, tasks, withdrawal tiers, goods and documents.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace opserver {

/// One withdrawal option: an amount that needs a number of sign-in days.
struct WithdrawTier {
  int cashAmount = 0;    ///< cents
  int days = 0;          ///< sign-in days the player needs in the current series
  std::string taskCode;  ///< code sent back by the game when it withdraws this tier
};

/// How often one player may be credited under a task through the balance call.
enum class CreditPeriod {
  Never,  ///< not creditable by the game (the task pays through its own route, like the sign-in)
  Day,    ///< up to `times` credits per calendar day
  Ever,   ///< up to `times` credits in all (a new-user reward: once)
};

/// The largest credit the game may ask for under one task, and how often. The salt ships inside
/// every client, so a signature proves nothing about an amount: this table does.
struct CreditLimit {
  int maxPointSum = 0;                        ///< points one credit may carry
  int maxCashAmount = 0;                      ///< cents one credit may carry
  CreditPeriod period = CreditPeriod::Never;  ///< how the count is kept
  int times = 0;                              ///< credits allowed per period
};

/// A task the game may credit balances under, with the award the server quotes for it.
struct TaskDef {
  std::string taskCode;     ///< "6000", "6001", "6010", ...
  std::string desc;         ///< shown in transaction records
  int pointSum = 0;         ///< points quoted (for the sign-in task: credited by each sign-in)
  int cashAmount = 0;       ///< cents quoted
  int cashEveryLevels = 0;  ///< when > 0, cash is quoted only for levels that are a multiple of it
  CreditLimit credit;       ///< what the balance call may credit under this task (nothing by default)
};

/// One good of the shared catalogue (points shop on the account server and goods-order service).
struct GoodSeed {
  int64_t id = 0;         ///< positive
  std::string name;       ///< display name
  int price = 0;          ///< points
  int freight = 0;        ///< postage
  std::string poster;     ///< list picture; a path beginning with "/" is served by this server
  std::string posterBig;  ///< large picture, same rule
  std::string desc;       ///< short description
  std::string detail;     ///< long description
  std::string detailUrl;  ///< detail page address
  std::string remark;     ///< free text
  int type = 0;           ///< kind of good
  int priceOriginal = 0;  ///< price before reduction
  int position = 0;       ///< sort position
  int status = 1;         ///< status code
  bool onSale = true;     ///< a good not on sale is listed nowhere and cannot be ordered
};

/// Everything the server is configured with; loaded once at start.
struct Settings {
  std::string salt;                       ///< signing salt, the same value as the game's
  std::string loginCodePrefix;            ///< a login code is this prefix plus the player key
  int utcOffsetHours = 8;                 ///< calendar of sign-in days and time texts
  int pageSize = 10;                      ///< rows per page of every paged reply but the goods list
  int goodsPageSize = 10;                 ///< rows per page of the account server's goods list
  int maxConnections = 256;               ///< connections served at once; one more is refused (503)
  int idleSeconds = 2;                    ///< a connection silent this long (idle or slow) is closed
  std::vector<TaskDef> tasks;             ///< accepted task codes
  WithdrawTier newUserTier;               ///< the one-time tier of a new player
  std::vector<WithdrawTier> quickTiers;   ///< quick withdrawal options
  std::vector<WithdrawTier> normalTiers;  ///< normal withdrawal options
  std::vector<GoodSeed> goods;            ///< catalogue written to the store at start
  nlohmann::ordered_json switchList;      ///< switch list document (JSON array), keys in authored order
  nlohmann::ordered_json adConfig;        ///< ad weight document (JSON object), keys in authored order

  /// Reads settings from a JSON value; on failure returns nothing and names the bad key in `error`.
  static std::optional<Settings> FromJson(const nlohmann::ordered_json& doc, std::string* error);

  /// Reads settings from a JSON file; on failure returns nothing and says why in `error`.
  static std::optional<Settings> Load(const std::string& path, std::string* error);

  /// The task with this code, or null.
  const TaskDef* FindTask(const std::string& taskCode) const;
};

}  // namespace opserver
