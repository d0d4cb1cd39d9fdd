/*
 * Loads a crossword board from JSON, rejects inconsistent ones and answers questions about its
 * grid and idioms. JsonToObject is the checked way in: the lists it returns have matching lengths
 * and its answer indexes lie inside them. The position helpers look for a 0 in the coordinates at
 * each call, so changing posx or posy can shift the whole grid.
 */
#include "idiom/WordLevelInfo.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/utf8.h"
#include "shell/JsonReader.h"

namespace {

int MaxOf(const std::vector<int>& values) {
  // The empty case is split off because max_element would return end(), which must not be
  // dereferenced.
  return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
}

bool HoldsZero(const std::vector<int>& values) {
  return std::find(values.begin(), values.end(), 0) != values.end();
}

// Gives -1 for an index outside the list. A stored 3 stays 3 on a 0-based board and becomes 2 on a
// 1-based one.
int GridCoordinate(const std::vector<int>& values, int index, bool zeroBased) {
  if (index < 0 || index >= static_cast<int>(values.size())) return -1;
  return zeroBased ? values[index] : values[index] - 1;
}

}  // namespace

std::optional<WordLevelInfo> WordLevelInfo::JsonToObject(std::string_view json) {
  WordLevelInfo info;
  JsonReader reader("WordLevelInfo");
  if (!reader.Read(json, info)) {
    engine::Log::Error("解析错误", reader.error());
    return std::nullopt;
  }
  const size_t cells = info.word.size();
  if (cells == 0) {
    engine::Log::Error("WordLevelInfo empty board:", std::to_string(info.id));
    return std::nullopt;
  }
  // The three lists are read with one shared index, so differing lengths would leave cells without
  // a position.
  if (info.posx.size() != cells || info.posy.size() != cells) {
    engine::Log::Error("WordLevelInfo lengths differ:", "word " + std::to_string(cells) + " posx " +
                                                            std::to_string(info.posx.size()) + " posy " +
                                                            std::to_string(info.posy.size()));
    return std::nullopt;
  }
  for (int index : info.answer)
    if (index < 0 || index >= static_cast<int>(cells)) {
      engine::Log::Error("WordLevelInfo answer outside the board:", std::to_string(index));
      return std::nullopt;
    }
  return info;
}

std::string WordLevelInfo::toJsonString() const {
  nlohmann::ordered_json j;
  j["id"] = id;
  j["word"] = word;
  j["barrier"] = barrier;
  j["idiom"] = idiom;
  j["posx"] = posx;
  j["posy"] = posy;
  j["answer"] = answer;
  // An indent of -1 writes compact text; the replace handler substitutes invalid UTF-8, where the
  // default would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool WordLevelInfo::IsAnswer(int index) const {
  return std::find(answer.begin(), answer.end(), index) != answer.end();
}

int WordLevelInfo::GetMaxRow() const { return MaxOf(posx); }

int WordLevelInfo::GetMaxColumn() const { return MaxOf(posy); }

// One 0 in either list makes both axes 0-based: with posx {0, 1} and posy {1, 2}, the columns stay
// 1 and 2.
bool WordLevelInfo::HasZeorIndex() const { return HoldsZero(posx) || HoldsZero(posy); }

int WordLevelInfo::GetMaxRowColumn() const {
  // The largest 0-based coordinate is one less than the side: 0 to 8 gives 8 + 1 = 9, and 1 to 9
  // gives 9 directly.
  return std::max(GetMaxRow(), GetMaxColumn()) + (HasZeorIndex() ? 1 : 0);
}

int WordLevelInfo::GetPosX(int index) const { return GridCoordinate(posx, index, HasZeorIndex()); }

int WordLevelInfo::GetPosY(int index) const { return GridCoordinate(posy, index, HasZeorIndex()); }

WordCheckState WordLevelInfo::CheckAnswer(const std::string& word1, const std::string& word2,
                                          const std::string& word3, const std::string& word4) const {
  const std::string joined = word1 + word2 + word3 + word4;
  // Counts characters, not bytes, since one character can take several bytes in UTF-8. Empty cells
  // add nothing, so an unfilled idiom stays UNSURE.
  if (engine::utf8::Length(joined) < 4) return WordCheckState::UNSURE;
  return std::find(idiom.begin(), idiom.end(), joined) != idiom.end() ? WordCheckState::OK
                                                                      : WordCheckState::ERROR;
}

// The keys must match those in toJsonString, or a saved board would not load back.
void WordLevelInfo::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "id", id);
  r.Member(j, "word", word);
  r.Member(j, "barrier", barrier);
  r.Member(j, "idiom", idiom);
  r.Member(j, "posx", posx);
  r.Member(j, "posy", posy);
  r.Member(j, "answer", answer);
}

void Word::ReadJson(JsonReader& r, const nlohmann::json& j) {
  r.Member(j, "pron", pron);
  r.Member(j, "word", word);
  r.Member(j, "expl", expl);
}
