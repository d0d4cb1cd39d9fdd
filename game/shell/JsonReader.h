// Reads records from JSON by field name, the way every document of the game is read: absent or null
// members keep the field's default, unknown members are ignored, integers and texts convert into each
// other (JsonImporterExt), and any other mismatch fails the read with a message naming the member.
//
//   struct WeightEntity { int key = 1; void ReadJson(JsonReader& r, const nlohmann::json& j) {
//     r.Member(j, "key", key); } };
//   JsonReader r("ad config");  if (!r.Read(text, entity)) Log::Error("解析错误", r.error());
#pragma once

#include <concepts>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonReader;

/// A record the reader can fill: it has `void ReadJson(JsonReader&, const nlohmann::json& object)`.
template <class T>
concept JsonRecord = requires(T& t, JsonReader& r, const nlohmann::json& j) {
  t.ReadJson(r, j);
};

class JsonReader {
 public:
  /// `document` names what is read in error messages ("switch list", "USER_INFO_ENTITY").
  explicit JsonReader(std::string document = "json") : document_(std::move(document)) {}

  /// Parses `text` and reads the whole document into `out`; false when the text is not JSON or a
  /// member does not fit (see error()). `out` may be partly filled on failure: read into a fresh value.
  template <class T>
  bool Read(std::string_view text, T& out) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      Fail("not valid JSON");
      return false;
    }
    Value(j, out);
    return ok();
  }

  /// Reads member `key` of `object` into `out` when it is present and not null.
  template <class T>
  void Member(const nlohmann::json& object, std::string_view key, T& out) {
    if (!object.is_object()) return;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    path_.emplace_back(key);
    Value(*it, out);
    path_.pop_back();
  }

  /// A 32-bit integer: a JSON integer in range, a whole float, or a text read by ImporterStringToInt.
  void Value(const nlohmann::json& v, int32_t& out);
  /// A 64-bit integer, with the same conversions.
  void Value(const nlohmann::json& v, int64_t& out);
  /// A number.
  void Value(const nlohmann::json& v, double& out);
  /// A number, narrowed to float.
  void Value(const nlohmann::json& v, float& out);
  /// A boolean (no conversions).
  void Value(const nlohmann::json& v, bool& out);
  /// A text; a number becomes its decimal text.
  void Value(const nlohmann::json& v, std::string& out);

  /// An array; null elements are skipped.
  template <class T>
  void Value(const nlohmann::json& v, std::vector<T>& out) {
    if (!v.is_array()) return Fail("expected an array");
    out.clear();
    out.reserve(v.size());
    for (size_t i = 0; i < v.size() && ok(); ++i) {
      if (v[i].is_null()) continue;
      path_.push_back("[" + std::to_string(i) + "]");
      T item{};
      Value(v[i], item);
      path_.pop_back();
      out.push_back(std::move(item));
    }
  }

  /// An optional value: present (even if empty) once read.
  template <class T>
  void Value(const nlohmann::json& v, std::optional<T>& out) {
    if (v.is_null()) return;
    out.emplace();
    Value(v, *out);
  }

  /// A record: the value must be an object.
  template <JsonRecord T>
  void Value(const nlohmann::json& v, T& out) {
    if (!v.is_object()) return Fail("expected an object");
    out.ReadJson(*this, v);
  }

  /// Records a failure at the current member; the first one is kept.
  void Fail(std::string_view what);
  /// True while nothing failed.
  bool ok() const { return error_.empty(); }
  /// "document member: what" of the first failure, or empty.
  const std::string& error() const { return error_; }

 private:
  std::string document_;
  std::vector<std::string> path_;
  std::string error_;
};
