// One idiom crossword board: the characters of its cells with their grid coordinates, the idioms it
// accepts and the cells the player fills. Coordinates are all 1-based, or all 0-based when any of
// them is 0; the Get* helpers give 0-based grid coordinates either way.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonReader;

/// Result of checking four characters against the board's idioms.
enum class WordCheckState { NONE = 0, OK = 1, ERROR = 2, UNSURE = 3 };

class WordLevelInfo {
 public:
  int id = 0;                      ///< level number
  std::vector<std::string> word;   ///< one character per cell, index-aligned with posx and posy
  std::vector<int> barrier;        ///< read by no piece
  std::vector<std::string> idiom;  ///< the accepted four-character idioms
  std::vector<int> posx;           ///< row coordinate of each cell
  std::vector<int> posy;           ///< column coordinate of each cell
  std::vector<int> answer;         ///< indexes of the cells the player fills

  /// The board in `json`, or nothing (with a log line) when it is not a board: not JSON, a member of
  /// the wrong type, no cells, coordinate lists whose lengths differ from the characters', or an
  /// answer index outside the cells.
  static std::optional<WordLevelInfo> JsonToObject(std::string_view json);
  /// JSON text of the record with the same keys.
  std::string toJsonString() const;

  /// `answer` holds `index`.
  bool IsAnswer(int index) const;
  /// Largest value of posx, -1 when empty.
  int GetMaxRow() const;
  /// Largest value of posy, -1 when empty.
  int GetMaxColumn() const;
  /// posx or posy holds a 0 (spelled so: the coordinates are 0-based).
  bool HasZeorIndex() const;
  /// Side of the square grid.
  int GetMaxRowColumn() const;
  /// 0-based row of cell `index`.
  int GetPosX(int index) const;
  /// 0-based column of cell `index`.
  int GetPosY(int index) const;
  /// Joins the four texts: fewer than four characters UNSURE, an idiom of the board OK, else ERROR.
  WordCheckState CheckAnswer(const std::string& word1, const std::string& word2, const std::string& word3,
                             const std::string& word4) const;

  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// A dictionary entry; read by no piece.
struct Word {
  std::string pron;  ///< pronunciation
  std::string word;  ///< the idiom
  std::string expl;  ///< its explanation

  void ReadJson(JsonReader& r, const nlohmann::json& j);
};
