/*
 * Converts single JSON values into C++ fields and records the first mismatch with its place in the
 * document. The narrow overloads for int32_t and float read through the wider one and then check
 * the range. Nothing is thrown here for a mismatch: a failed conversion leaves the field as it
 * was, and the caller learns of it through error_.
 */
#include "shell/JsonReader.h"

#include <cmath>
#include <limits>

#include "shell/JsonImporterExt.h"

namespace {
const char* TypeName(const nlohmann::json& v) { return v.type_name(); }
}  // namespace

void JsonReader::Fail(std::string_view what) {
  // Later failures are dropped, so the message points at the first cause.
  if (!error_.empty()) return;
  std::string where;
  for (const auto& p : path_) {
    // An array index attaches without a dot: "list", "[2]" and "id" join to "list[2].id".
    if (!where.empty() && p.front() != '[') where += '.';
    where += p;
  }
  error_ = document_ + (where.empty() ? "" : " " + where) + ": " + std::string(what);
}

void JsonReader::Value(const nlohmann::json& v, int64_t& out) {
  if (v.is_number_integer() || v.is_number_unsigned()) {
    // A larger unsigned value would turn negative in the signed conversion.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
      return Fail("integer out of range");
    out = v.get<int64_t>();
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    // 2.0 passes and 2.5 fails. The 9.0e18 bound lies below the int64_t limit of about 9.22e18,
    // which keeps the cast defined.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e18) return Fail("expected an integer");
    out = static_cast<int64_t>(d);
  } else if (v.is_string()) {
    out = JsonImporterExt::ImporterStringToLong(v.get_ref<const std::string&>());
  } else {
    Fail(std::string("expected an integer, found ") + TypeName(v));
  }
}

void JsonReader::Value(const nlohmann::json& v, int32_t& out) {
  if (v.is_string()) {
    out = JsonImporterExt::ImporterStringToInt(v.get_ref<const std::string&>());
    return;
  }
  int64_t wide = 0;
  // The 64-bit overload returns nothing, so a changed error_ is the sign that it failed.
  std::string before = error_;
  Value(v, wide);
  if (error_ != before) return;
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
    return Fail("integer out of range");
  out = static_cast<int32_t>(wide);
}

void JsonReader::Value(const nlohmann::json& v, double& out) {
  if (!v.is_number()) return Fail(std::string("expected a number, found ") + TypeName(v));
  out = v.get<double>();
}

void JsonReader::Value(const nlohmann::json& v, float& out) {
  double d = 0;
  std::string before = error_;
  Value(v, d);
  if (error_ != before) return;
  // The range is tested while still a double, because narrowing a value beyond float's range is
  // undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    return Fail("number out of range");
  out = static_cast<float>(d);
}

void JsonReader::Value(const nlohmann::json& v, bool& out) {
  if (!v.is_boolean()) return Fail(std::string("expected a boolean, found ") + TypeName(v));
  out = v.get<bool>();
}

void JsonReader::Value(const nlohmann::json& v, std::string& out) {
  if (v.is_string()) {
    out = v.get<std::string>();
  } else if (v.is_number_integer()) {
    out = JsonImporterExt::ImporterIntToString(v.get<int64_t>());
  } else if (v.is_number_unsigned()) {
    out = std::to_string(v.get<uint64_t>());
  } else if (v.is_number_float()) {
    out = v.dump();
  } else {
    Fail(std::string("expected a text, found ") + TypeName(v));
  }
}
