/*
 * Helpers that turn amounts, times, texts, bytes and points into results, with no data kept
 * between calls except one compiled pattern. Integer texts are parsed by JsonImporterExt, doubles
 * are rounded through RoundEven, and digests come from engine::crypto. The network, touch and
 * random helpers look up an engine service at call time, so the engine must be running before they
 * are used. Text or files that cannot be read give 0 or an empty text plus a log line.
 */
#include "shell/MyUtility.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/services/crypto.h"
#include "engine/services/device.h"
#include "engine/services/utf8.h"
#include "shell/DateUtil.h"
#include "shell/JsonImporterExt.h"

namespace {

std::string TwoDigits(int64_t v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Rounds half to even in the default floating-point rounding mode.
double RoundEven(double v) { return std::nearbyint(v); }

// Limits are tested before the cast, since casting an out-of-range double is undefined. For 64
// bits the upper limit itself becomes 2^63 as a double, one past the largest integer, so the
// comparison must be >= and not >. NaN gives 0; 2.5 gives 2 and 3.5 gives 4.
template <class Int>
Int ClampRound(double o) {
  if (std::isnan(o)) return 0;
  double r = RoundEven(o);
  if (r <= double(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (r >= double(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(r);
}

// Runs from 0 at midnight to 86399 at 23:59:59, the scale IsTodayTimeBetween expects for its
// bounds.
int64_t SecondOfDayNow() {
  DateTime t = DateUtil::FromUnix(engine::WallClock::Now());
  return t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace

std::string MyUtility::getMoneyString(int64_t amount) { return getMoneyStringWithoutYuan(amount) + "元"; }

// Subtracting in unsigned arithmetic also covers the smallest int64_t, whose magnitude has no
// signed counterpart.
std::string MyUtility::getMoneyStringWithoutYuan(int64_t amount) {
  // Work on the magnitude so that a negative amount reads "-0.05", not "0.-5".
  uint64_t abs = amount < 0 ? uint64_t(0) - uint64_t(amount) : uint64_t(amount);
  std::string cents = std::to_string(abs % 100);
  if (cents.size() < 2) cents = "0" + cents;
  return (amount < 0 ? "-" : "") + std::to_string(abs / 100) + "." + cents;
}

// Dropping the point only yields cents when the text carries both decimals: "12.34元" becomes
// "1234", while "12元" reads as 12 cents. The sign "元" takes three bytes in UTF-8, hence the step
// of 3.
int64_t MyUtility::getMoneyInt(std::string_view text) {
  std::string digits;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '.') {
      ++i;
    } else if (text.substr(i, 3) == "元") {
      i += 3;
    } else {
      digits += text[i++];
    }
  }
  // Sign and leading zeros come off before the digit check: "-0.05元" gives "-005", then "5", and
  // finally -5. A text with no digits at all falls through to the error below.
  bool negative = !digits.empty() && digits.front() == '-';
  size_t first = digits.find_first_not_of('0', negative ? 1 : 0);
  std::string rest = first == std::string::npos ? "" : digits.substr(first);
  if (rest.empty() && digits.size() > (negative ? 1u : 0u)) return 0;  // only zeros: "0.00元"
  int64_t v = 0;
  // IsNumeric comes first because TryParseLong alone would also take blanks and a second sign.
  if (!IsNumeric(rest) || !JsonImporterExt::TryParseLong(rest, v)) {
    engine::Log::Error("getMoneyInt error input:", text);
    return 0;
  }
  return negative ? -v : v;
}

std::string MyUtility::getScoreString(int64_t amount) {
  std::string digits = std::to_string(amount);
  size_t start = amount < 0 ? 1 : 0;
  // Works from the right so that an insertion never shifts the positions still to come. Starting
  // after the minus keeps "-123" from becoming "-,123"; -123456 gives "-123,456".
  for (size_t i = digits.size(); i > start + 3;) {
    i -= 3;
    digits.insert(i, ",");
  }
  return digits;
}

std::string MyUtility::md5(std::string_view source) { return engine::crypto::Md5Hex(source); }

std::string MyUtility::md5(std::span<const uint8_t> bytes) { return engine::crypto::Md5Hex(bytes); }

std::string MyUtility::HashToMD5Hex(std::string_view sourceStr) { return md5(sourceStr); }

std::string MyUtility::md5file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::Error("md5file() fail, error:", "cannot open " + file);
    return {};
  }
  // An empty file sets the fail bit on ss, not on in, so it still gets the MD5 of empty content.
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    engine::Log::Error("md5file() fail, error:", "cannot read " + file);
    return {};
  }
  return md5(ss.str());
}

std::string MyUtility::Encode(std::string_view message) { return engine::crypto::Base64Encode(message); }

std::string MyUtility::Decode(std::string_view message) {
  engine::BytesResult r = engine::crypto::Base64Decode(message);
  if (!r.ok()) {
    engine::Log::Error("Decode error:", r.error);
    return {};
  }
  return r.text();
}

int64_t MyUtility::TimestampNow() { return engine::WallClock::Now(); }

std::string MyUtility::FormatTime(int64_t num) { return TwoDigits(num); }

// 90061 seconds, a day plus 1:01:01, gives "01 : 01 : 01"; exactly 86400 gives "00 : 00".
std::string MyUtility::FormatSecondsToTime(int64_t duration) {
  int64_t hours = (duration / 3600) % 24;
  int64_t mins = (duration / 60) % 60;
  int64_t secs = duration % 60;
  if (hours > 0) return FormatTime(hours) + " : " + FormatTime(mins) + " : " + FormatTime(secs);
  return FormatTime(mins) + " : " + FormatTime(secs);
}

int64_t MyUtility::TimeToSeconds(int64_t hours, int64_t mins, int64_t seconds) {
  return hours * 3600 + mins * 60 + seconds;
}

// With begin 79200 (22:00) and end 21600 (06:00), 23:00 passes the first wrapped test and 01:00
// the second. Equal bounds cover the whole day.
bool MyUtility::IsTodayTimeBetween(int64_t begin, int64_t end) {
  int64_t now = SecondOfDayNow();
  if (begin < end) return now > begin && now < end;
  return now >= begin || now <= end;
}

bool MyUtility::IsTodayTimeBetween(std::chrono::seconds begin, std::chrono::seconds end) {
  return IsTodayTimeBetween(static_cast<int64_t>(begin.count()), static_cast<int64_t>(end.count()));
}

// The pattern is static so that the costly regex construction happens once. Among the mobile
// prefixes starting with 15, 154 is left out.
bool MyUtility::IsPhoneNo(std::string_view str_handset) {
  // The whole text must be one number: anchoring each alternative at one end only let junk before a
  // mobile number or after a fixed-line one through, and the address form relies on this check.
  static const std::regex kPattern(
      R"((0\d{2,3}-?\d{7,8}(-\d{3,5}){0,1})|(((13[0-9])|(15([0-3]|[5-9]))|(18[0-9])|(17[0-9])|(14[0-9]))\d{8}))");
  return std::regex_match(str_handset.begin(), str_handset.end(), kPattern);
}

// The empty text needs its own test because all_of is true for an empty range.
bool MyUtility::IsNumeric(std::string_view str) { return !str.empty() && IsNumber(str); }

bool MyUtility::IsNumber(std::string_view strNumber) {
  return std::all_of(strNumber.begin(), strNumber.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int32_t MyUtility::Int(double o) { return ClampRound<int32_t>(o); }

int32_t MyUtility::Int(std::string_view o) { return JsonImporterExt::ImporterStringToInt(o); }

int64_t MyUtility::Long(double o) { return ClampRound<int64_t>(o); }

int64_t MyUtility::Long(std::string_view o) { return JsonImporterExt::ImporterStringToLong(o); }

// 0.125 scales to 12.5, rounds to the even 12 and gives 0.12.
float MyUtility::Float(double o) { return static_cast<float>(RoundEven(o * 100.0) / 100.0); }

std::string MyUtility::Uid(std::string_view uid) {
  size_t at = uid.rfind('_');
  return std::string(at == std::string_view::npos ? uid : uid.substr(at + 1));
}

// At least one piece comes back, even for an empty text; "a,,b" gives "a", "" and "b". The views
// point into the caller's characters, which must outlive them.
std::vector<std::string_view> MyUtility::Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Decoding to code points first keeps the inserted text from landing inside a multi-byte
// character; "abc" with "-" gives "a-b-c".
std::string MyUtility::InsertString(std::string_view str, std::string_view insertStr) {
  std::u32string chars = engine::utf8::Decode(str);
  std::string out;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (i > 0) out += insertStr;
    out += engine::utf8::Encode(std::u32string_view(&chars[i], 1));
  }
  return out;
}

std::vector<uint8_t> MyUtility::FloatArrayToByteArray(std::span<const float> values) {
  std::vector<uint8_t> out;
  out.reserve(values.size() * 4);
  for (float f : values) {
    // Shifting the bits, instead of copying memory out directly, fixes the byte order whatever the
    // host uses: 1.0f becomes 00 00 80 3F. ByteArrayToFloatArray reverses exactly this order.
    uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(bits >> (8 * b)));
  }
  return out;
}

std::vector<float> MyUtility::ByteArrayToFloatArray(std::span<const uint8_t> bytes) {
  std::vector<float> out;
  // Ten bytes give two floats; the last two are left over.
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    uint32_t bits = 0;
    for (int b = 0; b < 4; ++b) bits |= uint32_t(bytes[i + b]) << (8 * b);
    float f = 0;
    std::memcpy(&f, &bits, 4);
    out.push_back(f);
  }
  return out;
}

float MyUtility::GetMoveTime(const std::vector<engine::Vec3>& points, float speed) {
  if (speed <= 0) return 0;
  float length = 0;
  // With no point or a single one the loop does not run, and the time is 0.
  for (size_t i = 1; i < points.size(); ++i) length += engine::Vec3::Distance(points[i - 1], points[i]);
  return length / speed;
}

float MyUtility::GetMoveTime(const std::vector<engine::Node*>& points, float speed) {
  std::vector<engine::Vec3> positions;
  // Skipping a null node joins its two neighbours by a straight line.
  for (engine::Node* n : points)
    if (n) positions.push_back(n->WorldPosition());
  return GetMoveTime(positions, speed);
}

// Solves p1 + r*t = p3 + s*u with 2D cross products. For (0,0)-(2,2) and (0,2)-(2,0), denom is -8
// and t and u are both 0.5, giving (1,1).
engine::Vec2 MyUtility::getHitPoint(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4) {
  engine::Vec2 r = p2 - p1, s = p4 - p3;
  float denom = r.x * s.y - r.y * s.x;
  // A near-zero denominator means parallel or zero-length segments, and dividing by it would give
  // no usable t or u.
  if (std::fabs(denom) < 1e-9f) return {0, 0};
  engine::Vec2 q = p3 - p1;
  float t = (q.x * s.y - q.y * s.x) / denom;
  float u = (q.x * r.y - q.y * r.x) / denom;
  // Both factors must lie in 0 to 1, otherwise only the extended lines meet; touching endpoints
  // count.
  if (t < 0 || t > 1 || u < 0 || u > 1) return {0, 0};
  return p1 + r * t;
}

std::string MyUtility::GetFileText(std::string_view path) {
  std::string text;
  if (!engine::Templates::ReadText(path, text)) {
    engine::Log::Error("GetFileText missing:", path);
    return {};
  }
  return text;
}

bool MyUtility::NetAvailable() { return engine::Engine::Get().Get<engine::Device>().IsNetworkReachable(); }

bool MyUtility::IsWifi() { return NetAvailable(); }

bool MyUtility::IsSimpleTouch() {
  // The editor answer comes before the touch count is read, so mouse use there passes without a
  // touch.
  if (engine::Engine::Get().Get<engine::Device>().platform() == engine::PlatformKind::Editor) return true;
  return engine::InputSystem::Get().touchCount() == 1;
}

int MyUtility::Random(int min, int max) {
  return engine::Engine::Get().Get<engine::Random>().Range(min, max);
}

float MyUtility::Random(float min, float max) {
  return engine::Engine::Get().Get<engine::Random>().Range(min, max);
}

// RandomIn(0, 100, 30) is true for the draws 0 to 29, so 30 in 100 when the draw is uniform.
bool MyUtility::RandomIn(int min, int max, int value) { return Random(min, max) < value; }

// For index 2, arrayLength 5 and constLength 3 the starts are 0, 1 and 2; for index 0 only 0
// remains. A window longer than the array gives an empty result.
std::vector<int> MyUtility::GetPosStartArray(int index, int arrayLength, int constLength) {
  std::vector<int> out;
  for (int i = 0; i < arrayLength; ++i)
    if (i <= index && index <= i + constLength - 1 && i + constLength - 1 <= arrayLength - 1)
      out.push_back(i);
  return out;
}
