// The game's static toolbox: money and score texts, MD5 digests, Base64, time stamps and clock
// texts, input checks, small conversions, random picks on the engine's seedable service, and
// operations on the scene tree.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/services/random.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/animator.h"

class MyUtility {
 public:
  // Money (amounts in cents) and score texts.
  /// "12.34元" for 1234, "0.05元" for 5 (a negative amount gets a leading "-").
  static std::string getMoneyString(int64_t amount);
  /// getMoneyString without the "元".
  static std::string getMoneyStringWithoutYuan(int64_t amount);
  /// Inverse of getMoneyString: drops "." and "元", reads the digits; "0.00元" is 0. A text that does
  /// not read logs "getMoneyInt error input:" and gives 0.
  static int64_t getMoneyInt(std::string_view text);
  /// Decimal with "," between groups of three digits: 1234567 gives "1,234,567".
  static std::string getScoreString(int64_t amount);

  // Digests and encodings.
  /// MD5 of the UTF-8 bytes of `source`, 32 lower-case hexadecimal digits (the request signature).
  static std::string md5(std::string_view source);
  /// MD5 of raw bytes, same form.
  static std::string md5(std::span<const uint8_t> bytes);
  /// Same as md5(source).
  static std::string HashToMD5Hex(std::string_view sourceStr);
  /// MD5 of a file's contents; empty after logging "md5file() fail, error:" with the cause.
  static std::string md5file(const std::string& file);
  /// Base64 of the UTF-8 bytes of `message`.
  static std::string Encode(std::string_view message);
  /// The text whose Base64 is `message`; empty (with an error line) when it is not Base64.
  static std::string Decode(std::string_view message);

  // Time.
  /// Whole seconds since 1970-01-01 00:00 UTC (the engine's wall clock).
  static int64_t TimestampNow();
  /// At least two digits: 7 gives "07".
  static std::string FormatTime(int64_t num);
  /// "hh : mm : ss" when the duration has hours within the day, else "mm : ss" (whole days not shown).
  static std::string FormatSecondsToTime(int64_t duration);
  /// The total in seconds.
  static int64_t TimeToSeconds(int64_t hours, int64_t mins, int64_t seconds);
  /// Whether the local time of day lies strictly between `begin` and `end` (seconds of the day);
  /// when `begin` is not before `end` the interval wraps over midnight (now >= begin or now <= end).
  static bool IsTodayTimeBetween(int64_t begin, int64_t end);
  /// The same with durations since midnight.
  static bool IsTodayTimeBetween(std::chrono::seconds begin, std::chrono::seconds end);

  // Checks.
  /// The whole text is a fixed-line number (area code from 0, optional extension) or an 11-digit
  /// mainland mobile number; nothing before or after it.
  static bool IsPhoneNo(std::string_view str_handset);
  /// Non-empty and only the digits 0-9.
  static bool IsNumeric(std::string_view str);
  /// No character outside 0-9 (the empty text passes).
  static bool IsNumber(std::string_view strNumber);

  // Conversions.
  /// Rounded to the nearest integer (ties to even), clamped to 32 bits.
  static int32_t Int(double o);
  /// The decimal integer in `o`; 0 with an error line when it does not read.
  static int32_t Int(std::string_view o);
  /// Rounded to the nearest integer (ties to even), clamped to 64 bits.
  static int64_t Long(double o);
  /// The decimal integer in `o`; 0 with an error line when it does not read.
  static int64_t Long(std::string_view o);
  /// `o` rounded to 2 decimals (ties to even).
  static float Float(double o);
  /// Everything after the last "_" (the whole text without one).
  static std::string Uid(std::string_view uid);
  /// `insertStr` between every two characters (characters, not bytes).
  static std::string InsertString(std::string_view str, std::string_view insertStr);
  /// The pieces of `text` between the `sep` characters (empty pieces count), as views into `text`.
  static std::vector<std::string_view> Split(std::string_view text, char sep);
  /// Each float as its 4 bytes, little-endian.
  static std::vector<uint8_t> FloatArrayToByteArray(std::span<const float> values);
  /// Floats from 4-byte little-endian groups (trailing bytes ignored).
  static std::vector<float> ByteArrayToFloatArray(std::span<const uint8_t> bytes);
  /// Length of the polyline through `points` divided by `speed` (0 for a speed of 0 or less).
  static float GetMoveTime(const std::vector<engine::Vec3>& points, float speed);
  /// The same through the world positions of the nodes (absent nodes are skipped).
  static float GetMoveTime(const std::vector<engine::Node*>& points, float speed);
  /// Crossing point of segments p1-p2 and p3-p4, or (0, 0) when parallel or not crossing in both.
  static engine::Vec2 getHitPoint(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4);
  /// A packed text resource ("Data/cn-sort.json"); empty with an error line when missing.
  static std::string GetFileText(std::string_view path);
  /// The device has any network.
  static bool NetAvailable();
  /// The device is on a local-area network (on the desktop: any network).
  static bool IsWifi();
  /// True in an editor or with exactly one touch on the screen.
  static bool IsSimpleTouch();

  // Random numbers (engine random service, so a run can be replayed from its seed).
  /// Fisher-Yates in place.
  template <class T>
  static void Reshuffle(std::vector<T>& listtemp) {
    engine::Engine::Get().Get<engine::Random>().Shuffle(listtemp);
  }
  /// Integer in [min, max); `min` when the range is empty.
  static int Random(int min, int max);
  /// Float in [min, max].
  static float Random(float min, float max);
  /// Whether an integer drawn from [min, max) is below `value`.
  static bool RandomIn(int min, int max, int value);
  /// Start positions i of windows of `constLength` that hold `index` and end inside the array.
  static std::vector<int> GetPosStartArray(int index, int arrayLength, int constLength);

  // Scene tree.
  /// Destroys every child of `go`, last to first (nothing for null).
  static void ClearChild(engine::Node* go);
  /// Destroys every current child (end of frame).
  static void DestroyAllChilds(engine::Node* transform);
  /// Destroys every current child now.
  static void DestroyImmediateAllChilds(engine::Node* transform);
  /// Hides every active child of `transform` at once and destroys it at the end of the frame; hidden
  /// children (a row template kept in a list) stay.
  static void DestroyActiveChilds(engine::Node* transform);
  /// Hides every node of `rows` still there at once (a layout leaves it out, a list no longer shows
  /// it), destroys it at the end of the frame, and empties `rows`.
  static void DestroyRows(std::vector<engine::Ref<engine::Node>>& rows);
  /// The node at the path `subnode` below `go`, or null.
  static engine::Node* Child(engine::Node* go, std::string_view subnode);
  /// The node at the path `subnode` below `go`'s parent, or null.
  static engine::Node* Peer(engine::Node* go, std::string_view subnode);
  /// The component T on the node at `subnode` below `go`, or null.
  template <class T>
  static T* Get(engine::Node* go, std::string_view subnode) {
    engine::Node* n = Child(go, subnode);
    return n ? n->GetComponent<T>() : nullptr;
  }
  /// Replaces every component T on `go` by one new one.
  template <class T>
  static T* Add(engine::Node* go) {
    if (!go) return nullptr;
    for (T* c : go->GetComponents<T>()) engine::DestroyImmediate(c);
    return go->AddComponent<T>();
  }
  /// Sets the drawing layer of `gmObj` (and its descendants with `recursion`).
  static void SetLayer(engine::Node* gmObj, int layer, bool recursion);
  /// Same as SetLayer: the engine has one drawing layer per node.
  static void SetRenderLayer(engine::Node* gmObj, int layer, bool recursion);
  /// Enables or disables drawing (every Graphic) of `gmObj`, and of its descendants with `recursion`.
  static void SetRenderEnable(engine::Node* gmObj, bool enable, bool recursion);
  /// Starts or stops every particle emitter of `tran` and its descendants.
  static void PlayParticleSystem(engine::Node* tran, bool play);
  /// The clip called `name` of `animator`, or null.
  static const engine::AnimatorState* GetAnimatorClip(const engine::Animator* animator,
                                                      std::string_view name);
  /// Resets to scale 1 every descendant called `name` whose x scale is not 1.
  static void ChangeScale(engine::Node* trans, std::string_view name);
  /// The ancestor of `curTran` (or itself) whose parent is `rootTran`, or null.
  static engine::Node* GetRootChildTran(engine::Node* rootTran, engine::Node* curTran);
  /// Path of the node from its root, names joined by "/"; empty after the error "root active false"
  /// when the root is inactive.
  static std::string GetScenePath(engine::Node* selectChild);

  // Fly-and-vanish animations.
  /// Copies `srcObj` at its world position, unrotated, under `targetTrans`, flies the copy to the
  /// target's world position in `time` s (ease-out-circular), then destroys it and calls `action`.
  static engine::TweenHandle PlayMoveAnimator(engine::Node* srcObj, engine::Node* targetTrans,
                                              std::function<void()> action, float time);
  /// Copies `srcObj` the same way, starts it at scale (`scaleSrc`, `scaleSrc`, 1) and scales it to
  /// the target's local scale in `time` s (default easing), then destroys it and calls `action`.
  static engine::TweenHandle PlayScaleAnimator(engine::Node* srcObj, engine::Node* targetTrans,
                                               std::function<void()> action, float scaleSrc, float time);
};
