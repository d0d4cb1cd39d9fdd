// Dialogs and the toast on the real "CanvasTop": dropped requests, two layouts at once, callbacks
// before hiding, the height rules, their sounds, and the toast's timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/sound.h"
#include "engine/ui/text.h"
#include "game/shell/game_scene_fixture.h"
#include "shell/SoundBase.h"
#include "shell/UIHintMessage.h"
#include "shell/UIMessage.h"
#include "shell/UserData.h"

namespace {

// Works on the dialogs and the toast found through Top, starting from the main menu with privacy
// already agreed. Sounds are read from the engine's SoundSystem by mark.
class UIMessageTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    AgreePrivacyBeforeBoot();
    BootToMainMenu();
  }
  bool Shown(const std::string& dialog) { return Top(dialog)->activeSelf(); }
  // The path has to name an existing node with a Text component, because neither lookup is checked
  // before use.
  std::string Text(const std::string& path) { return Top(path)->GetComponent<engine::Text>()->GetText(); }
  std::vector<std::string> SoundsSince(size_t mark) {
    std::vector<std::string> names;
    for (const auto& p : engine_->Get<engine::SoundSystem>().PlayedSince(mark)) names.push_back(p.name);
    return names;
  }
};

TEST_F(UIMessageTest, PlainAndMiddleShowTogetherAndBackClosesThePlainOneFirst) {
  std::vector<std::string> calls;
  // The last argument decides whether there is a cancel button; false here, so BtnCancel is
  // expected to be hidden.
  UIMessage::Show(
      "甲", "一", [&](int r) { calls.push_back("plain " + std::to_string(r)); }, false);
  UIMessage::ShowMiddle(
      "乙", "二", [&](int r) { calls.push_back("middle " + std::to_string(r)); }, true, 500, "好的",
      engine::TextAnchor::UpperCenter);
  EXPECT_TRUE(Shown("PanelMessage"));
  EXPECT_TRUE(Shown("PanelMessageMiddle"));
  EXPECT_FALSE(Top("PanelMessage/Body/Buttons/BtnCancel")->activeSelf());
  EXPECT_EQ(Text("PanelMessageMiddle/Body/Buttons/BtnOK/Label"), "好的");
  EXPECT_EQ(Top("PanelMessageMiddle/Body/Msg")->GetComponent<engine::Text>()->alignment,
            engine::TextAnchor::UpperCenter);

  // One back press closes one dialog, the plain layout before the middle one. The third call
  // returns false because no dialog is left to take the key.
  EXPECT_TRUE(UIMessage::KeyPressBack());
  EXPECT_FALSE(Shown("PanelMessage"));
  EXPECT_TRUE(Shown("PanelMessageMiddle"));
  EXPECT_TRUE(UIMessage::KeyPressBack());
  EXPECT_FALSE(UIMessage::KeyPressBack());
  // Back reports result 2 to the callback, even for the plain dialog that shows no cancel button.
  EXPECT_EQ(calls, (std::vector<std::string>{"plain 2", "middle 2"}));
}

TEST_F(UIMessageTest, RequestWhileTheSameDialogIsShownIsDropped) {
  int first = 0, second = 0;
  UIMessage::ShowMiddle(
      "标题一", "内容一", [&](int) { ++first; }, true, 300, "确定", engine::TextAnchor::MiddleCenter);
  size_t mark = engine::Log::Count();
  // This request differs from the first in title, text, cancel button and callback, so the checks
  // below would notice if any of them leaked into the dialog already shown.
  UIMessage::ShowMiddle(
      "标题二", "内容二", [&](int) { ++second; }, false, 300, "别的", engine::TextAnchor::UpperCenter);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "已经显示了一个Mid弹窗"));
  EXPECT_EQ(Text("PanelMessageMiddle/Body/Ribbon/Title"), "标题一");
  EXPECT_EQ(Text("PanelMessageMiddle/Body/Msg"), "内容一");
  EXPECT_TRUE(Top("PanelMessageMiddle/Body/Buttons/BtnCancel")->activeSelf());
  Do("wait 0.4");
  Do("tap PanelMessageMiddle/Body/Buttons/BtnOK");
  // The tap reaches the callback of the first request; the dropped one is never called.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  // The plain layout follows the same rule but logs its own message. It can open here because the
  // middle dialog was closed by the tap.
  UIMessage::Show("甲", "一", nullptr, false);
  mark = engine::Log::Count();
  UIMessage::Show("乙", "二", nullptr, false);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "已经显示了一个弹窗"));
}

TEST_F(UIMessageTest, CallbackRunsBeforeTheDialogHides) {
  // Asking for the same layout from the callback is dropped; another layout is shown.
  bool shownDuringCallback = false;
  int again = 0;
  UIMessage::ShowMiddleTwo(
      "提示", "第一次",
      [&](int) {
        // Records the visibility while the callback is still running; after the tap the dialog is
        // already hidden and the order could not be seen.
        shownDuringCallback = Shown("PanelMessageMiddleTwo");
        UIMessage::ShowMiddleTwo(
            "提示", "第二次", [&](int) { ++again; }, true, 300, "是", "否", engine::TextAnchor::MiddleCenter);
        // Only a request for the layout in use is dropped, so this one opens and must stay open
        // after the first dialog hides.
        UIMessage::Show("提示", "另一种", nullptr, false);
      },
      true, 300, "是", "否", engine::TextAnchor::MiddleCenter);
  Do("wait 0.4");
  Do("tap PanelMessageMiddleTwo/Body/Buttons/BtnOK");
  EXPECT_TRUE(shownDuringCallback);
  EXPECT_FALSE(Shown("PanelMessageMiddleTwo"));
  // The hidden dialog still carries its first text, so the nested request changed nothing before
  // it was refused.
  EXPECT_EQ(Text("PanelMessageMiddleTwo/Body/Msg"), "第一次");
  EXPECT_TRUE(Shown("PanelMessage"));
  EXPECT_EQ(again, 0);
}

// The body height is the laid-out text height plus a fixed amount for each layout. A text 100
// units high would give 450 for PanelMessageMiddle and 364 for PanelMessageMiddleTwo.
TEST_F(UIMessageTest, MiddleBodiesFollowTheirMessage) {
  struct Case {
    const char* dialog;
    float extra;
  };
  const std::string shortMsg = "一行";
  const std::string longMsg =
      "这是一段很长的说明文字，它会在对话框里折成好几行，所以对话框要跟着变高才能放得下全部内容。";
  for (const Case& c : {Case{"PanelMessageMiddle", 350}, Case{"PanelMessageMiddleTwo", 264}}) {
    SCOPED_TRACE(c.dialog);
    float heights[2];
    // The short message goes first and the long one second, with the same height argument of 300,
    // so a difference in height can come only from the text.
    for (int i = 0; i < 2; ++i) {
      const std::string& msg = i == 0 ? shortMsg : longMsg;
      if (std::string(c.dialog) == "PanelMessageMiddle")
        UIMessage::ShowMiddle("提示", msg, nullptr, true, 300, "确定", engine::TextAnchor::MiddleCenter);
      else
        UIMessage::ShowMiddleTwo("提示", msg, nullptr, true, 300, "确定", "取消",
                                 engine::TextAnchor::MiddleCenter);
      engine::Node* body = Top(std::string(c.dialog) + "/Body");
      engine::Node* content = Top(std::string(c.dialog) + "/Body/Msg");
      EXPECT_FLOAT_EQ(body->Size().y, content->Size().y + c.extra);
      heights[i] = body->Size().y;
      // Without hiding first, the long message would be dropped as a second request for the same
      // layout, and the short one would be measured twice.
      UIMessage::Hide();
    }
    // The margin of 60 units asks for real growth by wrapped lines, not a rounding difference.
    EXPECT_GT(heights[1], heights[0] + 60);
  }
}

TEST_F(UIMessageTest, DialogSoundsFollowTheSoundSwitch) {
  auto& sound = engine_->Get<engine::SoundSystem>();
  size_t mark = sound.Mark();
  UIMessage::Show("提示", "一", nullptr, true);
  Do("wait 0.4");
  Do("tap PanelMessage/Body/Buttons/BtnOK");
  UIMessage::Show("提示", "二", nullptr, true);
  Do("wait 0.4");
  Do("tap PanelMessage/Body/Buttons/BtnCancel");
  // In order: opening, OK, opening again, cancel. Only the cancel button has a different sound.
  EXPECT_EQ(SoundsSince(mark), (std::vector<std::string>{"common", "common", "common", "close"}));

  UserData::SetSound(false);
  // The switch is stored by UserData and taken over by the player here; the dialogs then stay
  // silent for both opening and OK.
  SoundBase::Instance->CheckSoundSwitch();
  mark = sound.Mark();
  UIMessage::Show("提示", "三", nullptr, true);
  Do("wait 0.4");
  Do("tap PanelMessage/Body/Buttons/BtnOK");
  EXPECT_TRUE(SoundsSince(mark).empty());

  UserData::SetSound(true);
  SoundBase::Instance->CheckSoundSwitch();
  mark = sound.Mark();
  UIMessage::Show("提示", "四", nullptr, true);
  // The dialog is not tapped this time, so only its opening sound is expected.
  EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"common"});
}

TEST_F(UIMessageTest, HideCallsNoCallback) {
  int calls = 0;
  UIMessage::Show(
      "提示", "一", [&](int) { ++calls; }, true);
  UIMessage::ShowMiddle(
      "提示", "二", [&](int) { ++calls; }, true, 300, "好", engine::TextAnchor::MiddleCenter);
  // One call closes both layouts at once. Neither callback runs, so a caller that waits for an
  // answer gets none after Hide.
  UIMessage::Hide();
  EXPECT_FALSE(Shown("PanelMessage"));
  EXPECT_FALSE(Shown("PanelMessageMiddle"));
  EXPECT_EQ(calls, 0);
}

TEST_F(UIMessageTest, ToastShownAgainKeepsTheFirstShowingsTimer) {
  UIHintMessage::Show("第一条", 2);
  Do("wait 1.0");
  // The second call replaces the text but not the timer. The toast is still there at 1.9 seconds
  // and gone at 2.1, whereas a restarted timer would have kept it until 3.0.
  UIHintMessage::Show("第二条", 2);
  EXPECT_EQ(Text("PanelHintMessage/Msg"), "第二条");
  // The text is shown by two labels, and both must change together.
  EXPECT_EQ(Text("PanelHintMessage/MsgBg"), "第二条");
  Do("wait 0.9");
  EXPECT_TRUE(Top("PanelHintMessage")->activeSelf());
  Do("wait 0.2");
  EXPECT_FALSE(Top("PanelHintMessage")->activeSelf());

  // A new showing starts a new wait with the time it was given.
  UIHintMessage::Show("第三条", 1);
  // The toast was hidden in between, so this showing uses its own time: visible at 0.9 seconds,
  // gone at 1.1.
  Do("wait 0.9");
  EXPECT_TRUE(Top("PanelHintMessage")->activeSelf());
  Do("wait 0.2");
  EXPECT_FALSE(Top("PanelHintMessage")->activeSelf());
}

}  // namespace
