// The Lorvane flavour's game scene against the real operator server (in-process on a loopback
// port), with the desktop host answering the host calls.
#pragma once

#ifdef BT_OPERATOR_SERVER_SETTINGS

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/services/http_client.h"
#include "game/shell/game_scene_fixture.h"
#include "game/support/operator_server.h"
#include "platform/DesktopHostBridge.h"

class LorvaneSceneTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    std::string error;
    ASSERT_TRUE(server_.Start(dataDir_ + "-opserver", &error)) << error;
    desktop_ = std::make_unique<ScopedHostBridge>(desktopHost_);
    appId_ = "com.tarnwick.idiom.lorvane";
    assets_ = MakeAssets(server_.GameConfigJson());
  }
  void TearDown() override {
    driver_.reset();
    engine_.reset();
    desktop_.reset();  // before the fixture's own bridge scope ends
    GameSceneTest::TearDown();
  }

  /// Boots the game on the test's assets and runs until the main menu is shown and settled.
  void BootToMainMenu() {
    Boot(assets_);
    ASSERT_TRUE(StepUntil([this] { return Shown("PanelMain"); }));
    Settle();
  }
  /// The privacy panel's agree-and-log-in, with the tick, as a player taps it; runs until the host
  /// has answered the login and the balances have been asked for and answered.
  void AgreeAndLogInFromPrivacy() {
    Do("wait 0.4");  // the dialog's opening scale
    const size_t mark = engine::Log::Count();
    Do("tap PanelPrivacy@ClickSelect");
    Do("tap PanelPrivacy@ClickAgreeAndWxLogin");
    ASSERT_TRUE(StepUntil([&] { return engine::Log::ContainsSince(mark, "/balance/query_balance/"); }));
    Settle();
  }
  /// No request in flight.
  bool Idle() { return engine_->Get<engine::HttpClient>().pending() == 0; }
  /// Runs until every request has been answered, then two frames for what the replies open.
  void Settle() {
    ASSERT_TRUE(StepUntil([this] { return Idle(); }));
    Do("frames 2");
  }

  DesktopHostBridge desktopHost_;
  std::unique_ptr<ScopedHostBridge> desktop_;
  InProcessOperatorServer server_;
  std::string assets_;
};

#endif  // BT_OPERATOR_SERVER_SETTINGS
