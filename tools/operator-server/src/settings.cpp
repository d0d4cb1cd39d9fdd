/*
 * Turns a JSON document into a Settings value, all or nothing. Load parses the file and passes it
 * to FromJson, which fills a local Settings through small readers that check kind and range. A
 * reader that meets a bad value throws BadKey with the path of the key, such as
 * "tasks[2].credit.per", and FromJson turns that into `error` and an empty result. Keys that no
 * reader asks for are ignored.
 */
#include "settings.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

namespace opserver {
namespace {

using json = nlohmann::ordered_json;

// Thrown inside the reader only; FromJson turns it into an error text.
struct BadKey : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The result refers into `obj`, which must outlive it. `where` is the path so far with its closing
// dot, or empty at the top level.
const json& Member(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) throw BadKey(where + key + " missing");
  return *it;
}

// A key that is present must be a string even when it is optional, so null fails too. An empty
// string passes; callers that need text check for it themselves.
std::string Text(const json& obj, const char* key, const std::string& where, bool required,
                 std::string def = {}) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) throw BadKey(where + key + " missing");
    return def;
  }
  if (!it->is_string()) throw BadKey(where + key + " must be a string");
  return it->get<std::string>();
}

// An absent key returns `def` without the range check, so a default may lie outside min..max;
// ReadTier relies on this.
int Int(const json& obj, const char* key, const std::string& where, int def, int min,
        int max = std::numeric_limits<int>::max()) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  if (!it->is_number_integer()) throw BadKey(where + key + " must be an integer");
  // Reading 64 bits lets the range check run before narrowing: 3000000000 is refused rather than
  // wrapped into an int.
  auto value = it->get<int64_t>();
  if (value < min || value > max) throw BadKey(where + key + " out of range");
  return static_cast<int>(value);
}

// Without a "credit" object the limit keeps period Never and the game can credit nothing. Once the
// object is there, "per" is required, `times` defaults to 1 and an amount left out stays 0.
CreditLimit ReadCredit(const json& task, const std::string& where) {
  CreditLimit limit;
  auto it = task.find("credit");
  if (it == task.end()) return limit;
  const std::string w = where + "credit.";
  if (!it->is_object()) throw BadKey(w + " must be an object");
  limit.maxPointSum = Int(*it, "maxPointSum", w, 0, 0);
  limit.maxCashAmount = Int(*it, "maxCashAmount", w, 0, 0);
  limit.times = Int(*it, "times", w, 1, 1);
  const std::string per = Text(*it, "per", w, true);
  if (per == "day")
    limit.period = CreditPeriod::Day;
  else if (per == "ever")
    limit.period = CreditPeriod::Ever;
  else
    throw BadKey(w + "per must be \"day\" or \"ever\"");
  return limit;
}

WithdrawTier ReadTier(const json& obj, const std::string& where) {
  if (!obj.is_object()) throw BadKey(where + " must be an object");
  WithdrawTier tier;
  // The default 0 lies below the minimum 1 on purpose: a written 0 fails here as "out of range",
  // while an absent key comes through as 0 and is reported as missing below.
  tier.cashAmount = Int(obj, "cashAmount", where + ".", 0, 1);
  tier.days = Int(obj, "days", where + ".", 0, 0);
  tier.taskCode = Text(obj, "taskCode", where + ".", true);
  if (tier.cashAmount <= 0) throw BadKey(where + ".cashAmount missing");
  if (tier.taskCode.empty()) throw BadKey(where + ".taskCode empty");
  return tier;
}

// An absent list is an empty one, so a kind of tier can be left out. Errors carry the index, as in
// "withdraw.quick[1].taskCode missing".
std::vector<WithdrawTier> ReadTiers(const json& obj, const char* key, const std::string& where) {
  std::vector<WithdrawTier> tiers;
  auto it = obj.find(key);
  if (it == obj.end()) return tiers;
  if (!it->is_array()) throw BadKey(where + key + " must be an array");
  for (size_t i = 0; i < it->size(); ++i)
    tiers.push_back(ReadTier((*it)[i], where + key + "[" + std::to_string(i) + "]"));
  return tiers;
}

GoodSeed ReadGood(const json& obj, const std::string& where) {
  if (!obj.is_object()) throw BadKey(where + " must be an object");
  std::string w = where + ".";
  GoodSeed good;
  // The id is read by hand because it is 64 bits wide and Int returns an int.
  auto id = obj.find("id");
  if (id == obj.end() || !id->is_number_integer() || id->get<int64_t>() <= 0)
    throw BadKey(w + "id must be a positive integer");
  good.id = id->get<int64_t>();
  good.name = Text(obj, "name", w, true);
  good.price = Int(obj, "price", w, 0, 0);
  good.freight = Int(obj, "freight", w, 0, 0);
  good.poster = Text(obj, "poster", w, false);
  // Falls back to `poster`, as priceOriginal does to `price`, so those two must be read first.
  good.posterBig = Text(obj, "posterBig", w, false, good.poster);
  good.desc = Text(obj, "desc", w, false);
  good.detail = Text(obj, "detail", w, false);
  good.detailUrl = Text(obj, "detailUrl", w, false);
  good.remark = Text(obj, "remark", w, false);
  // With the lowest int as minimum, negative values are accepted here and for position and status.
  good.type = Int(obj, "type", w, 0, std::numeric_limits<int>::min());
  good.priceOriginal = Int(obj, "priceOriginal", w, good.price, 0);
  good.position = Int(obj, "position", w, 0, std::numeric_limits<int>::min());
  good.status = Int(obj, "status", w, 1, std::numeric_limits<int>::min());
  auto onSale = obj.find("onSale");
  if (onSale != obj.end()) {
    if (!onSale->is_boolean()) throw BadKey(w + "onSale must be true or false");
    good.onSale = onSale->get<bool>();
  }
  return good;
}

// The range 0x21 to 0x7e leaves out the space as well as control characters and non-ASCII bytes.
// Empty text passes, which is why the salt has its own check for it while the login prefix may be
// empty.
bool PrintableAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

}  // namespace

std::optional<Settings> Settings::FromJson(const json& doc, std::string* error) {
  try {
    if (!doc.is_object()) throw BadKey("settings must be a JSON object");
    Settings s;
    s.salt = Text(doc, "salt", "", true);
    if (s.salt.empty() || !PrintableAscii(s.salt)) throw BadKey("salt must be printable ASCII");
    s.loginCodePrefix = Text(doc, "loginCodePrefix", "", true);
    if (!PrintableAscii(s.loginCodePrefix)) throw BadKey("loginCodePrefix must be printable ASCII");
    s.utcOffsetHours = Int(doc, "utcOffsetHours", "", 8, -12, 14);
    s.pageSize = Int(doc, "pageSize", "", 10, 1, 100);
    // The default is the page size just read, so the order matters: a document with only
    // "pageSize": 20 gets 20 for both.
    s.goodsPageSize = Int(doc, "goodsPageSize", "", s.pageSize, 1, 100);
    s.maxConnections = Int(doc, "maxConnections", "", 256, 2, 4096);
    s.idleSeconds = Int(doc, "idleSeconds", "", 2, 1, 60);

    const json& tasks = Member(doc, "tasks", "");
    if (!tasks.is_array()) throw BadKey("tasks must be an array");
    std::set<std::string> codes;
    for (size_t i = 0; i < tasks.size(); ++i) {
      std::string w = "tasks[" + std::to_string(i) + "].";
      if (!tasks[i].is_object()) throw BadKey(w + " must be an object");
      TaskDef task;
      task.taskCode = Text(tasks[i], "taskCode", w, true);
      task.desc = Text(tasks[i], "desc", w, false);
      task.pointSum = Int(tasks[i], "pointSum", w, 0, 0);
      task.cashAmount = Int(tasks[i], "cashAmount", w, 0, 0);
      task.cashEveryLevels = Int(tasks[i], "cashEveryLevels", w, 0, 0);
      task.credit = ReadCredit(tasks[i], w);
      // insert reports false for a code already seen, so FindTask can have at most one match.
      if (task.taskCode.empty() || !codes.insert(task.taskCode).second)
        throw BadKey(w + "taskCode empty or repeated");
      s.tasks.push_back(std::move(task));
    }

    const json& withdraw = Member(doc, "withdraw", "");
    if (!withdraw.is_object()) throw BadKey("withdraw must be an object");
    s.newUserTier = ReadTier(Member(withdraw, "newUser", "withdraw."), "withdraw.newUser");
    s.quickTiers = ReadTiers(withdraw, "quick", "withdraw.");
    s.normalTiers = ReadTiers(withdraw, "normal", "withdraw.");
    // Codes must differ across all three kinds of tier, since the game names a tier by its code
    // alone. Task codes are a separate set and may share a value with a tier.
    std::set<std::string> tierCodes{s.newUserTier.taskCode};
    for (const auto* list : {&s.quickTiers, &s.normalTiers})
      for (const auto& tier : *list)
        if (!tierCodes.insert(tier.taskCode).second)
          throw BadKey("withdraw taskCode " + tier.taskCode + " repeated");

    const json& goods = Member(doc, "goods", "");
    if (!goods.is_array()) throw BadKey("goods must be an array");
    std::set<int64_t> ids;
    for (size_t i = 0; i < goods.size(); ++i) {
      s.goods.push_back(ReadGood(goods[i], "goods[" + std::to_string(i) + "]"));
      if (!ids.insert(s.goods.back().id).second) throw BadKey("goods[" + std::to_string(i) + "].id repeated");
    }

    // Only the outer kind is checked for these two documents; their contents are kept as written.
    // An absent key gives an empty array or object, but an explicit null fails.
    s.switchList = doc.value("switchList", json::array());
    if (!s.switchList.is_array()) throw BadKey("switchList must be an array");
    s.adConfig = doc.value("adConfig", json::object());
    if (!s.adConfig.is_object()) throw BadKey("adConfig must be an object");
    return s;
  } catch (const BadKey& e) {
    if (error) *error = e.what();
  } catch (const json::exception& e) {
    // Errors raised by the JSON library end here too, in the library's own words.
    if (error) *error = e.what();
  }
  return std::nullopt;
}

std::optional<Settings> Settings::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns parse exceptions off: bad text, an empty file included, gives a
  // discarded value to test instead.
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = "not valid JSON: " + path;
    return std::nullopt;
  }
  return FromJson(doc, error);
}

// The pointer refers into `tasks` and holds only while that vector is neither changed nor
// destroyed.
const TaskDef* Settings::FindTask(const std::string& taskCode) const {
  for (const auto& task : tasks)
    if (task.taskCode == taskCode) return &task;
  return nullptr;
}

}  // namespace opserver
