// The JNI host against a desktop JVM with -Xcheck:jni and small Java stand-ins of the host's classes:
// every call reaches its class with the exact names and arguments, texts cross whole in both
// directions, a missing class or a Java exception is survived, and what the host sends from its own
// threads arrives in the inbox once, in order.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "platform/HostInbox.h"
#include "platform/android/JniHostBridge.h"

namespace {

// Guards jvmOutput, because the JVM may print from threads of its own while a test reads the text.
std::mutex jvmOutputMutex;
std::string jvmOutput;  // everything the JVM printed, -Xcheck:jni warnings included

// Stands in for vfprintf inside the JVM. A message longer than the buffer is cut in the record,
// but the returned count is still its full length, as vsnprintf reports it.
jint JNICALL CaptureJvmOutput(FILE*, const char* format, va_list args) {
  char buffer[2048];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard lock(jvmOutputMutex);
  jvmOutput += buffer;
  return n;
}

// A process can create only one JVM, so the static keeps it for all tests and it is never
// destroyed. A failed creation is kept as null too, and each test then stops in SetUp.
JavaVM* TheJvm() {
  static JavaVM* vm = [] {
    // The options hold a bare pointer into this string, so it must live until JNI_CreateJavaVM has
    // returned.
    std::string classPath = std::string("-Djava.class.path=") + BT_JNI_STANDINS_JAR;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureJvmOutput)},
    };
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    // This must equal the number of entries in options: a smaller number drops the last ones, a
    // larger one reads past the array.
    init.nOptions = 4;
    init.options = options;
    JavaVM* made = nullptr;
    JNIEnv* env = nullptr;
    // The cast on the null return gives both returns the type JavaVM*, without which the lambda's
    // return type could not be deduced.
    if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &init) != JNI_OK)
      return static_cast<JavaVM*>(nullptr);
    return made;
  }();
  return vm;
}

class JniHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vm_ = TheJvm();
    ASSERT_NE(vm_, nullptr) << "no JVM";
    // GetEnv works only on a thread attached to the JVM. The thread that created it is attached,
    // and the tests run on that same thread.
    ASSERT_EQ(vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6), JNI_OK);
    // The inbox and the Java recorder outlive a single test, so whatever an earlier one left in
    // them is thrown away first.
    HostInbox::Take();
    TakeCalls();
  }

  void TearDown() override {
    // A Java exception still pending here would spoil the JNI calls of the next test, so a test
    // may not end with one.
    EXPECT_FALSE(env_->ExceptionCheck());
    std::lock_guard lock(jvmOutputMutex);
    // The output is never cleared between tests, so a warning printed in one test also fails those
    // that follow; look at the first failure for the cause.
    EXPECT_EQ(jvmOutput.find("WARNING"), std::string::npos) << jvmOutput;
    EXPECT_EQ(jvmOutput.find("FATAL"), std::string::npos) << jvmOutput;
  }

  // The stand-ins' record of calls since the last take, one per line.
  std::vector<std::string> TakeCalls() {
    jclass recorder = env_->FindClass("standin/Recorder");
    if (!recorder) {
      // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
      // it is cleared.
      env_->ExceptionClear();
      ADD_FAILURE() << "no recorder";
      return {};
    }
    jmethodID take = env_->GetStaticMethodID(recorder, "take", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env_->CallStaticObjectMethod(recorder, take));
    EXPECT_FALSE(env_->ExceptionCheck());
    std::string all = JniHostBridge::FromJava(env_, text);
    // The thread does not return to Java between tests, so local references would pile up if they
    // were not released by hand.
    env_->DeleteLocalRef(text);
    env_->DeleteLocalRef(recorder);
    std::vector<std::string> lines;
    // Splits at newlines: "a\nb" gives "a" from 0 to 1, then starts at 2, finds no further newline
    // and takes the rest, "b". Empty text gives no lines, where the loop alone would give one
    // empty line.
    for (size_t at = 0; !all.empty() && at != std::string::npos;) {
      size_t end = all.find('\n', at);
      lines.push_back(all.substr(at, end == std::string::npos ? end : end - at));
      at = end == std::string::npos ? end : end + 1;
    }
    return lines;
  }

  // Everything the host posted within `seconds`, once `count` messages have come (or time ran out).
  static std::vector<HostMessage> WaitForMessages(size_t count, double seconds = 5) {
    std::vector<HostMessage> got;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Messages come from other threads, so the inbox is polled every 5 ms. Take hands over all
    // that is waiting, so the result may hold more than count messages, and callers check the
    // exact size.
    while (got.size() < count && std::chrono::steady_clock::now() < until) {
      for (auto& m : HostInbox::Take()) got.push_back(std::move(m));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return got;
  }

  JavaVM* vm_ = nullptr;
  JNIEnv* env_ = nullptr;
};

TEST_F(JniHostTest, EveryCallReachesTheHostClassWithItsArguments) {
  JniHostBridge host(vm_);
  host.AgreePrivacy("2.0.0");
  host.CopyText("公众号：脑洞大挑战");
  host.StartWebView("https://docs.tarnwick.example/doc/privacy.html");
  host.StartCMGameActivity();
  host.StartLetoGameCenter();
  host.Share("快来一起玩");
  // This call leaves no line of its own in the record; its value shows up as type=3 in the banner
  // line.
  host.SetFutureType(3);
  host.ShowBanner("945310003", "600", "0");
  host.HideBanner();
  host.ShowInteraction("i1", "600", "0");
  EXPECT_EQ(host.GetTypeByWeight("IAD_DEFAULT"), 3);
  EXPECT_EQ(host.SendEvent("EVENT_WX_APP_OPEN", "{}"), "EVENT_WX_APP_OPEN|{}");
  // The activity calls need this first: a later test shows one failing before registration.
  EXPECT_TRUE(host.RegisterCallback());
  EXPECT_TRUE(host.ShowActivityFullscreenVideo());
  // Fourteen calls give thirteen lines, in call order. The bracketed numbers are the code points
  // that Java received, such as 5feb for the first character of the shared text, so a garbled
  // conversion shows even where the printed text might hide it.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                             "UtilSystem.agreePrivacy(2.0.0)",
                             "UtilSystem.copyText(公众号：脑洞大挑战)",
                             "UtilSystem.startWebView(https://docs.tarnwick.example/doc/privacy.html)",
                             "UtilSystem.startCMGameActivity()",
                             "UtilSystem.startLetoGameCenter()",
                             "UtilSystem.share(快来一起玩) [5feb 6765 4e00 8d77 73a9]",
                             "FutureManager.showBanner(945310003,600,0) type=3",
                             "FutureManager.hideBanner()",
                             "FutureManager.showInteraction(i1,600,0)",
                             "WeightConfig.getTypeByWeight(IAD_DEFAULT)",
                             "Event.SendEvent(EVENT_WX_APP_OPEN,{}) [7b 7d]",
                             "GamePlayerActivity.registerCallback(true)",
                             "GamePlayerActivity.showFullscreenVideo()",
                         }));
}

// JNI's own string functions use a modified UTF-8 that has no four-byte sequences, and the two
// emoji need four bytes each in standard UTF-8. They cross only if the bridge converts between the
// two forms.
TEST_F(JniHostTest, TextsOutsideTheBasicPlaneCrossWholeBothWays) {
  JniHostBridge host(vm_);
  const std::string json = R"({"nickname":"小明😀🀄"})";
  EXPECT_EQ(host.SendEvent("EVENT_WX_LOGIN_INFO", json), "EVENT_WX_LOGIN_INFO|" + json);
  auto calls = TakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  // Java saw one code point per character: the emoji arrived as a proper surrogate pair.
  EXPECT_NE(calls[0].find("5c0f 660e 1f600 1f004 22 7d]"), std::string::npos) << calls[0];
  // A malformed byte becomes U+FFFD rather than breaking the call.
  EXPECT_EQ(host.SendEvent("E", std::string("a\xff") + "b"),
            "E|a\xEF\xBF\xBD"
            "b");
}

TEST_F(JniHostTest, AMissingClassGivesNothingAndBreaksNothing) {
  JniHostClassPaths paths;
  paths.event = "com.nativecall.Missing";
  paths.utilSystem = "com.tarnwick.utils.Missing";
  // Taken before the bridge is made, because a missing class is logged during construction.
  size_t mark = engine::Log::Count();
  JniHostBridge host(vm_, paths);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "host class missing: com.nativecall.Missing"));
  EXPECT_FALSE(host.HasClass("com.nativecall.Missing"));
  EXPECT_TRUE(host.HasClass("com.config.WeightConfig"));
  // A call that returns text gives an empty string when its class is missing, and a call without a
  // result, like Share below, does nothing.
  EXPECT_EQ(host.SendEvent("EVENT_WX_LOGIN", R"({"state":"1"})"), "");
  host.Share("快来一起玩");
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(host.GetTypeByWeight("IAD_DEFAULT"), 3);  // the other classes still work
}

TEST_F(JniHostTest, AJavaExceptionIsClearedAndTheNextCallWorks) {
  JniHostBridge host(vm_);
  size_t mark = engine::Log::Count();
  // An empty optional tells a failed call from any number that Java could return.
  EXPECT_EQ(host.GetTypeByWeight("THROW"), std::nullopt);
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "host call failed: getTypeByWeight"));
  EXPECT_FALSE(host.ShowActivityGameMore());  // no activity registered yet
  ASSERT_TRUE(host.RegisterCallback());
  // The result is false as it was before registration, but this time Java was reached and threw,
  // and the log line below names the method.
  EXPECT_FALSE(host.ShowActivityGameMore());  // the activity throws
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "host call failed: showGameMore"));
  EXPECT_EQ(host.GetTypeByWeight("IAD_DEFAULT"), 3);
  TakeCalls();
}

TEST_F(JniHostTest, AResultFromAJavaThreadArrivesOnce) {
  JniHostBridge host(vm_);
  host.SetFutureType(2);
  host.ShowRewardVideo("HINT_CODE_ID");
  // The result is posted from a Java thread after ShowRewardVideo, so the test has to wait for it
  // and cannot read the inbox straight away.
  auto got = WaitForMessages(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (HostMessage{HostMessage::Kind::Result,
                                 R"({"EVENT_ID":"EVENT_ID_REWARD_GDT","code":"HINT_CODE_ID"})"}));
  // With nothing in the inbox this waits out the full 0.2 s, which gives a second copy time to
  // show up.
  EXPECT_TRUE(WaitForMessages(1, 0.2).empty());  // and only once
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"FutureManager.showRewardVideo(HINT_CODE_ID) type=2"});
}

TEST_F(JniHostTest, TheActivitysNoticesComeThroughTheListenerInOrder) {
  JniHostBridge host(vm_);
  ASSERT_TRUE(host.RegisterCallback());
  EXPECT_TRUE(host.ShowActivityRewardVideo());
  // Asking for all three at once keeps them in arrival order, even if they come in separate
  // batches.
  auto got = WaitForMessages(3);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], (HostMessage{HostMessage::Kind::Notice, "onRVAdShow"}));
  EXPECT_EQ(got[1], (HostMessage{HostMessage::Kind::Notice, "onRVAdRewardVerify"}));
  EXPECT_EQ(got[2], (HostMessage{HostMessage::Kind::Notice, "onRVAdClose"}));
  TakeCalls();
}

}  // namespace
