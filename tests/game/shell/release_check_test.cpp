/*
 * Loads the config with and without the release flag and, after one engine step, checks which of
 * an audit-tagged, a release-tagged and an untagged node ReleaseCheck leaves active.
 */
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "game/support/shell_fixture.h"
#include "shell/Config.h"
#include "shell/ReleaseCheck.h"

namespace {

class ReleaseCheckTest : public ShellTest {
 protected:
  engine::Node* Tagged(const char* tag) {
    engine::Node* n = engine::Node::Create(tag ? tag : "untagged");
    if (tag) n->AddTag(tag);
    n->AddComponent<ReleaseCheck>();
    return n;
  }
};

TEST_F(ReleaseCheckTest, ShowsTheVariantOfTheBuild) {
  for (bool audit : {true, false}) {
    ASSERT_TRUE(Config::Load(audit ? "{}" : R"({"release":true})"));
    engine::Node* auditOnly = Tagged(ReleaseCheck::TAG_AUDIT);
    engine::Node* releaseOnly = Tagged(ReleaseCheck::TAG_RELEASE);
    engine::Node* neither = Tagged(nullptr);
    engine().Step();
    EXPECT_EQ(auditOnly->activeSelf(), audit);
    EXPECT_EQ(releaseOnly->activeSelf(), !audit);
    EXPECT_FALSE(neither->activeSelf());
    // Each pass destroys its own nodes, so the step under the second config runs without leftovers
    // from the first.
    for (engine::Node* n : {auditOnly, releaseOnly, neither}) engine::DestroyImmediate(n);
  }
}

}  // namespace
