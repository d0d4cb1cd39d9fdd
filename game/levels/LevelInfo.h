// One level's texts, cut from its line of the level text file: key, question, hints, win message.
#pragma once

#include <string>
#include <vector>

class LevelInfo {
 public:
  std::string key;                     ///< "level_info_" + the level's name
  std::string question;                ///< shown above the mini-game
  std::vector<std::string> arrayHint;  ///< hints in file order; at least one (possibly empty)
  std::string messageWin;              ///< shown on the win panel

  /// Cuts an entry line "key^question^hint@hint^win" into its fields; fields beyond the fourth are
  /// ignored. A line with fewer than four fields logs "level text line short:" and leaves the missing
  /// fields empty (one empty hint).
  static LevelInfo ParseInfo(const std::string& info);
  /// The hint dialog's text: a single hint as it is, several numbered "1:a\n2:b" (no trailing feed).
  std::string getHintMessage() const;
};
