/*
 * Parses a colour text of exactly eight hex digits, with or without a leading '#'; other input is
 * logged and gives all ones.
 */
#include "shell/ColorUtil.h"

#include "engine/core/log.h"

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

engine::Color ColorUtil::HexToColor(std::string_view hex) {
  std::string_view digits = hex.starts_with('#') ? hex.substr(1) : hex;
  float parts[4] = {1, 1, 1, 1};
  bool ok = digits.size() == 8;
  for (size_t i = 0; ok && i < 4; ++i) {
    // Two digits make one component: "#FF8000FF" gives 1, 128/255 (about 0.502), 0 and 1.
    int hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
    ok = hi >= 0 && lo >= 0;
    if (ok) parts[i] = float(hi * 16 + lo) / 255.0f;
  }
  if (!ok) {
    engine::Log::Error("HexToColor error:", hex);
    return {1, 1, 1, 1};
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}
