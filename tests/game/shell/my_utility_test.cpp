/*
 * Checks the MyUtility helpers for texts, digests, input checks, number conversions, geometry,
 * random picks and engine nodes. Many tests run tables of inputs with expected results; the node
 * tests build a small tree and step the engine so that delayed work happens. The wall clock is
 * fixed where the time of day matters. Where a failure returns a plain fallback such as 0 or an
 * empty string, the log is marked before the call and searched after it.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/particle_emitter.h"
#include "game/support/shell_fixture.h"
#include "shell/MyUtility.h"

namespace {

class MyUtilityTest : public ShellTest {};

TEST_F(MyUtilityTest, MoneyAndScoreTexts) {
  struct Money {
    int64_t cents;
    const char* text;
  };
  // Runs each pair both ways. 1234 cents give 12 yuan and 34 cents; -5 keeps its sign even though
  // its yuan part is 0.
  for (const Money& m : {Money{1234, "12.34元"}, Money{5, "0.05元"}, Money{0, "0.00元"}, Money{100, "1.00元"},
                         Money{3000, "30.00元"}, Money{-5, "-0.05元"}}) {
    EXPECT_EQ(MyUtility::getMoneyString(m.cents), m.text);
    EXPECT_EQ(MyUtility::getMoneyInt(m.text), m.cents) << m.text;
  }
  EXPECT_EQ(MyUtility::getMoneyStringWithoutYuan(1234), "12.34");
  EXPECT_EQ(MyUtility::getMoneyInt("000.00"), 0);
  // A text that cannot be read gives 0, just like a real zero amount, so only the log line tells
  // them apart.
  size_t mark = engine::Log::Count();
  EXPECT_EQ(MyUtility::getMoneyInt("12.3x元"), 0);
  EXPECT_EQ(MyUtility::getMoneyInt("元"), 0);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "getMoneyInt error input: 12.3x元"));

  struct Score {
    int64_t amount;
    const char* text;
  };
  // Groups of three are counted from the right and the minus sign is left out of the count: 100000
  // gets no leading comma, -1234 becomes -1,234.
  for (const Score& s : {Score{1234567, "1,234,567"}, Score{123, "123"}, Score{1000, "1,000"},
                         Score{999, "999"}, Score{0, "0"}, Score{-1234, "-1,234"}, Score{100000, "100,000"}})
    EXPECT_EQ(MyUtility::getScoreString(s.amount), s.text);
}

TEST_F(MyUtilityTest, DigestsAndBase64) {
  EXPECT_EQ(MyUtility::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(MyUtility::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(MyUtility::HashToMD5Hex("中文"), MyUtility::md5(std::string("\xE4\xB8\xAD\xE6\x96\x87")));
  const uint8_t bytes[] = {'a', 'b', 'c'};
  EXPECT_EQ(MyUtility::md5(std::span<const uint8_t>(bytes)), MyUtility::md5("abc"));

  std::string path = dataDir_ + "/digest.txt";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before md5file reads it.
  std::ofstream(path) << "abc";
  EXPECT_EQ(MyUtility::md5file(path), MyUtility::md5("abc"));
  size_t mark = engine::Log::Count();
  EXPECT_EQ(MyUtility::md5file(dataDir_ + "/missing.txt"), "");
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "md5file() fail, error:"));

  EXPECT_EQ(MyUtility::Encode("脑洞"), "6ISR5rSe");
  EXPECT_EQ(MyUtility::Decode(MyUtility::Encode("快来一起玩")), "快来一起玩");
  EXPECT_EQ(MyUtility::Decode("not base64!"), "");
}

TEST_F(MyUtilityTest, ClockTexts) {
  engine::WallClock::SetFixed(1700000123);
  EXPECT_EQ(MyUtility::TimestampNow(), 1700000123);
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // Hours appear only when they are not 0, and whole days are dropped: 90000 - 86400 leaves 3600,
  // one hour, and 86405 leaves 5 seconds.
  for (const Case& c : {Case{3725, "01 : 02 : 05"}, Case{65, "01 : 05"}, Case{5, "00 : 05"},
                        Case{86400 + 5, "00 : 05"}, Case{90000, "01 : 00 : 00"}})
    EXPECT_EQ(MyUtility::FormatSecondsToTime(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(MyUtility::FormatTime(7), "07");
  EXPECT_EQ(MyUtility::FormatTime(123), "123");
  EXPECT_EQ(MyUtility::TimeToSeconds(1, 2, 5), 3725);
}

TEST_F(MyUtilityTest, TimeOfDayIntervalsWrapOverMidnight) {
  // Fix the clock at 23:30 local time today.
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  tm.tm_hour = 23;
  tm.tm_min = 30;
  tm.tm_sec = 0;
  engine::WallClock::SetFixed(std::mktime(&tm));
  const int64_t h = 3600;
  struct Case {
    int64_t begin, end;
    bool inside;
  };
  // Bounds are seconds since midnight and the clock stands at 84600. With begin below end, begin
  // itself is outside. With end below begin the interval runs over midnight and begin is inside,
  // so 84600 to 86400 fails while 84600 to 3600 passes. Equal bounds do not make an empty
  // interval.
  for (const Case& c : {Case{22 * h, 24 * h, true}, Case{8 * h, 22 * h, false},
                        Case{23 * h + 1800, 24 * h, false}, Case{23 * h, 6 * h, true},
                        Case{6 * h, 5 * h, true}, Case{23 * h + 1800, 1 * h, true}, Case{1 * h, 1 * h, true}})
    EXPECT_EQ(MyUtility::IsTodayTimeBetween(c.begin, c.end), c.inside) << c.begin << ".." << c.end;
  EXPECT_TRUE(MyUtility::IsTodayTimeBetween(std::chrono::hours(23), std::chrono::hours(6)));
}

TEST_F(MyUtilityTest, InputChecks) {
  struct Case {
    const char* text;
    bool phone;
  };
  // The whole text has to match, so characters before or after a good number spoil it. Eleven
  // digits are not enough by themselves: 155 and 147 are accepted as a start, 154 is not.
  for (const Case& c :
       {Case{"13812345678", true}, Case{"15412345678", false}, Case{"15512345678", true},
        Case{"14712345678", true}, Case{"1381234567", false}, Case{"010-12345678", true},
        Case{"0755-1234567-123", true}, Case{"0101234567", true}, Case{"abc", false}, Case{"", false},
        Case{"x13812345678", false}, Case{"13812345678x", false}, Case{"010-12345678junk", false},
        Case{"138123456789", false}, Case{"010-12345678 13812345678", false}})
    EXPECT_EQ(MyUtility::IsPhoneNo(c.text), c.phone) << c.text;
  EXPECT_TRUE(MyUtility::IsNumeric("0123"));
  EXPECT_FALSE(MyUtility::IsNumeric(""));
  EXPECT_FALSE(MyUtility::IsNumeric("12a"));
  // Unlike IsNumeric, IsNumber accepts an empty text, so a caller that needs at least one digit
  // has to use IsNumeric.
  EXPECT_TRUE(MyUtility::IsNumber(""));
  EXPECT_FALSE(MyUtility::IsNumber("-1"));
}

TEST_F(MyUtilityTest, SmallConversions) {
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. 1e12, too big for an int, gives the
  // largest int.
  EXPECT_EQ(MyUtility::Int(2.5), 2);
  EXPECT_EQ(MyUtility::Int(3.5), 4);
  EXPECT_EQ(MyUtility::Int(-2.5), -2);
  EXPECT_EQ(MyUtility::Int(1e12), 2147483647);
  EXPECT_EQ(MyUtility::Int(std::string_view("42")), 42);
  EXPECT_EQ(MyUtility::Long(std::string_view("123456789012")), 123456789012);
  // Rounds to two decimals with the same tie rule; 0.125 and 0.375 are exact in binary and so are
  // real ties.
  EXPECT_FLOAT_EQ(MyUtility::Float(0.125), 0.12f);
  EXPECT_FLOAT_EQ(MyUtility::Float(0.375), 0.38f);
  EXPECT_FLOAT_EQ(MyUtility::Float(1.005), 1.0f);  // 1.005 is stored just below the tie
  EXPECT_EQ(MyUtility::Uid("user_abc_123"), "123");
  EXPECT_EQ(MyUtility::Uid("plain"), "plain");
  EXPECT_EQ(MyUtility::InsertString("成语接龙", "|"), "成|语|接|龙");
  EXPECT_EQ(MyUtility::InsertString("a", "|"), "a");

  std::vector<float> floats = {1.5f, -2.25f, 0.0f};
  std::vector<uint8_t> bytes = MyUtility::FloatArrayToByteArray(floats);
  ASSERT_EQ(bytes.size(), 12u);
  EXPECT_EQ(bytes[3], 0x3F);  // 1.5f = 0x3FC00000, little-endian
  EXPECT_EQ(bytes[2], 0xC0);
  bytes.push_back(0xAA);  // a trailing partial float is ignored
  EXPECT_EQ(MyUtility::ByteArrayToFloatArray(bytes), floats);

  // The legs are 5, 0 and 4 long, 9 in all, and at speed 2 take 4.5. A speed of 0 gives 0 and not
  // a division by zero.
  EXPECT_FLOAT_EQ(MyUtility::GetMoveTime({{0, 0, 0}, {3, 4, 0}, {3, 4, 0}, {3, 0, 0}}, 2), 4.5f);
  EXPECT_FLOAT_EQ(MyUtility::GetMoveTime(std::vector<engine::Vec3>{{0, 0, 0}, {1, 0, 0}}, 0), 0);

  engine::Vec2 hit = MyUtility::getHitPoint({0, 0}, {2, 2}, {0, 2}, {2, 0});
  EXPECT_FLOAT_EQ(hit.x, 1);
  EXPECT_FLOAT_EQ(hit.y, 1);
  EXPECT_EQ(MyUtility::getHitPoint({0, 0}, {1, 0}, {0, 1}, {1, 1}), (engine::Vec2{0, 0}));  // parallel
  EXPECT_EQ(MyUtility::getHitPoint({0, 0}, {1, 1}, {3, 0}, {0, 3}), (engine::Vec2{0, 0}));  // beyond p2

  // Lists the starts from which a run of 3 inside 5 places covers the given place: place 2 is
  // covered from 0, 1 and 2, place 4 only from 2. A run longer than the row has no start.
  EXPECT_EQ(MyUtility::GetPosStartArray(2, 5, 3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(MyUtility::GetPosStartArray(0, 5, 3), (std::vector<int>{0}));
  EXPECT_EQ(MyUtility::GetPosStartArray(4, 5, 3), (std::vector<int>{2}));
  EXPECT_TRUE(MyUtility::GetPosStartArray(1, 2, 3).empty());

  EXPECT_FALSE(MyUtility::GetFileText("Config.json").empty());
  EXPECT_EQ(MyUtility::GetFileText("../CMakeLists.txt"), "");  // outside the packed resources
}

TEST_F(MyUtilityTest, RandomPicksReplayFromTheSeed) {
  auto run = [this] {
    // Starting again with the same seed resets the random sequence; without it the second run
    // would go on from where the first one stopped.
    Start("", "", 1234);
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    MyUtility::Reshuffle(list);
    list.push_back(MyUtility::Random(0, 100));
    list.push_back(MyUtility::RandomIn(0, 10, 10) ? 1 : 0);
    return list;
  };
  std::vector<int> first = run();
  EXPECT_EQ(run(), first);
  std::vector<int> shuffled(first.begin(), first.begin() + 8);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(first.back(), 1);  // every draw from 0..9 is below 10
  for (int i = 0; i < 200; ++i) {
    float f = MyUtility::Random(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_EQ(MyUtility::Random(5, 5), 5);
}

TEST_F(MyUtilityTest, SceneTreeOperations) {
  engine::Node* root = engine::Node::Create("Canvas");
  engine::Node* panel = engine::Node::Create("Panel", root);
  engine::Node* a = engine::Node::Create("A", panel);
  engine::Node* b = engine::Node::Create("B", panel);
  engine::Node* item = engine::Node::Create("Item", b);
  item->SetLocalScale({0.5f, 1, 1});

  EXPECT_EQ(MyUtility::Child(root, "Panel/B/Item"), item);
  EXPECT_EQ(MyUtility::Peer(a, "B"), b);
  EXPECT_EQ(MyUtility::Child(nullptr, "A"), nullptr);
  // Gives the ancestor of item that sits directly under root: Item, B, Panel. With a as root there
  // is no such ancestor, because item is not below it, and the result is null.
  EXPECT_EQ(MyUtility::GetRootChildTran(root, item), panel);
  EXPECT_EQ(MyUtility::GetRootChildTran(a, item), nullptr);
  EXPECT_EQ(MyUtility::GetScenePath(item), "Canvas/Panel/B/Item");

  MyUtility::ChangeScale(root, "Item");
  EXPECT_EQ(item->LocalScale(), (engine::Vec3{1, 1, 1}));
  MyUtility::SetLayer(panel, 3, true);
  EXPECT_EQ(item->layer, 3);
  MyUtility::SetLayer(panel, 4, false);
  EXPECT_EQ(panel->layer, 4);
  EXPECT_EQ(a->layer, 3);

  root->SetActive(false);
  size_t mark = engine::Log::Count();
  EXPECT_EQ(MyUtility::GetScenePath(item), "");
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "root active false"));
  root->SetActive(true);

  MyUtility::ClearChild(panel);
  EXPECT_EQ(panel->childCount(), 2u);  // destroyed at the end of the frame
  engine().Step();
  EXPECT_EQ(panel->childCount(), 0u);
  engine::Node::Create("C", panel);
  MyUtility::DestroyImmediateAllChilds(panel);
  EXPECT_EQ(panel->childCount(), 0u);
  MyUtility::ClearChild(nullptr);
}

TEST_F(MyUtilityTest, FlyAndVanishCopies) {
  engine::Node* coin = engine::Node::Create("Coin");
  coin->SetWorldPosition({1, 2, 0});
  coin->SetLocalEuler({0, 0, 45});
  engine::Node* target = engine::Node::Create("Target");
  target->SetWorldPosition({-2, -3, 0});
  target->SetLocalScale({2, 2, 1});

  int moved = 0, scaled = 0;
  MyUtility::PlayMoveAnimator(
      coin, target, [&] { ++moved; }, 0.5f);
  MyUtility::PlayScaleAnimator(
      coin, target, [&] { ++scaled; }, 0.25f, 0.5f);
  // Both copies are attached to target at once, in call order, so child 0 is the moving one and
  // child 1 the scaling one.
  ASSERT_EQ(target->childCount(), 2u);
  engine::Node* flying = target->child(0);
  EXPECT_EQ(flying->name(), "Coin");
  // The copy starts at the coin's world place although its new parent is moved and scaled by 2,
  // and it drops the coin's 45 degree turn.
  EXPECT_NEAR(flying->WorldPosition().x, 1, 1e-4);
  EXPECT_NEAR(flying->WorldEuler().z, 0, 1e-4);
  EXPECT_EQ(target->child(1)->LocalScale(), (engine::Vec3{0.25f, 0.25f, 1}));
  engine().StepSeconds(0.25f);
  EXPECT_LT(flying->WorldPosition().x, 1);
  EXPECT_EQ(moved, 0);
  // 0.65 s have passed after this step, more than the 0.5 s flight: each callback has run once and
  // the copies are gone.
  engine().StepSeconds(0.4f);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(target->childCount(), 0u);
  EXPECT_EQ(engine::FindNode("Coin"), coin);  // the source stays
  EXPECT_FALSE(MyUtility::PlayMoveAnimator(nullptr, target, nullptr, 1).IsRunning());
}

TEST_F(MyUtilityTest, ParticlesAndAnimatorClips) {
  engine::Node* root = engine::Node::Create("Fx");
  auto* a = root->AddComponent<engine::ParticleEmitter>();
  auto* b = engine::Node::Create("Child", root)->AddComponent<engine::ParticleEmitter>();
  // One emitter sits on root and one on its child, so the call has to reach below the node it is
  // given.
  MyUtility::PlayParticleSystem(root, false);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  MyUtility::PlayParticleSystem(root, true);
  EXPECT_TRUE(a->isPlaying() && b->isPlaying());

  auto* animator = root->AddComponent<engine::Animator>();
  animator->states.push_back({"walk", {}, 12, true});
  ASSERT_NE(MyUtility::GetAnimatorClip(animator, "walk"), nullptr);
  EXPECT_EQ(MyUtility::GetAnimatorClip(animator, "run"), nullptr);
  EXPECT_EQ(MyUtility::GetAnimatorClip(nullptr, "walk"), nullptr);
}

}  // namespace
