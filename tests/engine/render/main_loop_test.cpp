/*
 * Runs the main loop without a window and checks that quitting from the frame callback ends it
 * after that frame.
 */
#include "engine/render/main_loop.h"

#include "engine/core/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class MainLoopTest : public EngineTest {
 protected:
  EngineDef MakeDef() override {
    EngineDef def;
    def.headless = true;  // no window: the loop only steps
    return def;
  }
};

TEST_F(MainLoopTest, RunsLogicFramesUntilQuitAndNotOneMore) {
  const uint64_t first = engine().time().frameCount;
  int frames = 0;
  RunMainLoop(engine(), [&] {
    ++frames;
    // The count has already advanced when the callback runs: the first call sees first + 1.
    EXPECT_EQ(engine().time().frameCount, first + static_cast<uint64_t>(frames));
    if (frames == 5) engine().Quit();
  });
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(engine().time().frameCount, first + 5);
}

}  // namespace
}  // namespace engine
