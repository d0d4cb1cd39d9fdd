/*
 * Cuts one line of level text into its fields and turns the hints found there into the dialog's
 * text.
 */
#include "levels/LevelInfo.h"

#include <string_view>

#include "engine/core/log.h"
#include "shell/MyUtility.h"

namespace {

std::vector<std::string> SplitToStrings(std::string_view text, char sep) {
  std::vector<std::string> out;
  for (std::string_view piece : MyUtility::Split(text, sep)) out.emplace_back(piece);
  return out;
}

}  // namespace

LevelInfo LevelInfo::ParseInfo(const std::string& info) {
  std::vector<std::string> fields = SplitToStrings(info, '^');
  if (fields.size() < 4) engine::Log::Error("level text line short:", info);
  // Makes the reads of fields[0] to fields[3] valid after a short line, while a longer line keeps
  // its extra fields, which stay unread.
  fields.resize(std::max<size_t>(fields.size(), 4));
  LevelInfo out;
  out.key = fields[0];
  out.question = fields[1];
  out.arrayHint = SplitToStrings(fields[2], '@');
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
