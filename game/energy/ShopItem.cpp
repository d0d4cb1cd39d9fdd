/*
 * Turns catalogue text into a ShopProductList. Parse runs a JsonReader, which fills the list and
 * its goods through their ReadJson methods and collects any failure, so the caller gets a list
 * that was read successfully or null.
 */
#include "energy/ShopItem.h"

#include <charconv>

#include "engine/core/log.h"
#include "shell/JsonReader.h"

std::shared_ptr<ShopProductList> ShopProductList::_instance;

namespace {

// Ids are unsigned 64-bit; services write them as numbers or as decimal texts.
void ReadId(JsonReader& r, const nlohmann::json& j, uint64_t& out) {
  auto it = j.find("id");
  // A missing or null id is accepted and leaves `out` as it was, which is 0 for a new ShopItem.
  if (it == j.end() || it->is_null()) return;
  if (it->is_number_unsigned()) {
    out = it->get<uint64_t>();
    return;
  }
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    uint64_t v = 0;
    // Parsing stops at the first non-digit, so the end must be checked as well: "12a" yields 12
    // but stops before the "a" and is refused. A number beyond 64 bits sets `ec`.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) {
      out = v;
      return;
    }
  }
  // Reached by negative or fractional numbers, unusable texts and other JSON types.
  r.Fail("id is not an unsigned integer");
}

}  // namespace

void ShopItem::ReadJson(JsonReader& r, const nlohmann::json& j) {
  ReadId(r, j, id);
  r.Member(j, "name", name);
  r.Member(j, "price", price);
  r.Member(j, "detailUrl", detailUrl);
  r.Member(j, "status", status);
  r.Member(j, "coverUrlBig", coverUrlBig);
  r.Member(j, "coverUrl", coverUrl);
  r.Member(j, "createdTime", createdTime);
  r.Member(j, "detail", detail);
  r.Member(j, "summary", summary);
  r.Member(j, "type", type);
  r.Member(j, "priceOriginal", priceOriginal);
  r.Member(j, "priceExpress", priceExpress);
  r.Member(j, "position", position);
}

void ShopProductList::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "flag", flag);
  r.Member(j, "code", code);
  r.Member(j, "desc", desc);
  r.Member(j, "data", data);
}

std::shared_ptr<ShopProductList> ShopProductList::Parse(std::string_view text) {
  auto list = std::make_shared<ShopProductList>();
  JsonReader reader("ShopProductList");
  if (!reader.Read(text, *list)) {
    engine::Log::Error("解析错误", reader.error());
    return nullptr;
  }
  return list;
}
