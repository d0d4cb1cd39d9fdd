#include "levels/LevelInfo.h"

#include <string_view>

#include "engine/core/log.h"

namespace {

// Cuts at every `sep`; empty pieces count.
std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

LevelInfo LevelInfo::ParseInfo(const std::string& info) {
  std::vector<std::string> fields = Split(info, '^');
  if (fields.size() < 4) engine::Log::Error("level text line short:", info);
  fields.resize(std::max<size_t>(fields.size(), 4));
  LevelInfo out;
  out.key = fields[0];
  out.question = fields[1];
  out.arrayHint = Split(fields[2], '@');
  out.messageWin = fields[3];
  return out;
}

std::string LevelInfo::getHintMessage() const {
  if (arrayHint.size() == 1) return arrayHint.front();
  std::string out;
  for (size_t i = 0; i < arrayHint.size(); ++i) {
    if (i > 0) out += '\n';
    out += std::to_string(i + 1) + ":" + arrayHint[i];
  }
  return out;
}
