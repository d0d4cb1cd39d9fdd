// The host interface on Android: every call goes through JNI to the host's Java classes, with the
// exact class paths, method names and signatures the host provides. Class references are looked up
// once, when the bridge is made (on a thread whose class loader sees the host's classes), and kept as
// global references; a class the host lacks makes its calls do nothing ("" from SendEvent). Texts
// cross as UTF-16, so Chinese text and characters outside the basic plane arrive intact. Every call
// checks for and clears a Java exception. What the host sends back comes through the game's own Java
// class "com.tarnwick.bridge.GameMessage" (native methods registered here) into the host inbox.
#pragma once

#include <jni.h>

#include <string>

#include "platform/HostBridge.h"

/// Where the JNI host finds the classes (dotted paths); the defaults are the host's and the game's own.
struct JniHostClassPaths {
  std::string utilSystem = hostclass::kUtilSystem;
  std::string futureManager = hostclass::kFutureManager;
  std::string weightConfig = hostclass::kWeightConfig;
  std::string event = hostclass::kEvent;
  std::string activity = hostclass::kGamePlayerActivity;
  std::string listener = hostclass::kNativeListener;
  std::string gameMessage = "com.tarnwick.bridge.GameMessage";         ///< the game's message entry
  std::string listenerProxy = "com.tarnwick.bridge.SdkListenerProxy";  ///< the game's listener
};

class JniHostBridge : public HostBridge {
 public:
  /// Looks up and keeps every class, and registers the game's native methods. `vm` must outlive it.
  explicit JniHostBridge(JavaVM* vm, const JniHostClassPaths& paths = JniHostClassPaths());
  /// Drops the global references.
  ~JniHostBridge() override;
  JniHostBridge(const JniHostBridge&) = delete;
  JniHostBridge& operator=(const JniHostBridge&) = delete;

  /// True when the host has the class of this dotted path (as looked up at start).
  bool HasClass(const std::string& dottedPath) const;

  void AgreePrivacy(const std::string& version) override;
  void CopyText(const std::string& text) override;
  void StartWebView(const std::string& url) override;
  void StartCMGameActivity() override;
  void StartLetoGameCenter() override;
  void Share(const std::string& text) override;
  void SetFutureType(int type) override;
  void ShowBanner(const std::string& code, const std::string& width, const std::string& height) override;
  void HideBanner() override;
  void ShowInteraction(const std::string& code, const std::string& width, const std::string& height) override;
  void ShowRewardVideo(const std::string& code) override;
  std::optional<int> GetTypeByWeight(const std::string& key) override;
  std::string SendEvent(const std::string& eventId, const std::string& jsonString) override;
  bool RegisterCallback() override;
  bool ShowActivityRewardVideo() override;
  bool ShowActivityFullscreenVideo() override;
  bool ShowActivityGameMore() override;

  /// UTF-8 to a Java string (a malformed byte becomes U+FFFD); null only when Java is out of memory.
  static jstring ToJava(JNIEnv* env, const std::string& utf8);
  /// A Java string as UTF-8 (a lone surrogate becomes U+FFFD); "" for null.
  static std::string FromJava(JNIEnv* env, jstring text);

 private:
  JNIEnv* Env() const;
  jclass Keep(JNIEnv* env, const std::string& dottedPath);
  void CallStaticVoid(jclass cls, const char* method, const char* signature,
                      std::initializer_list<std::string> args);
  bool CallActivity(const char* method);

  JavaVM* vm_;
  JniHostClassPaths paths_;
  jclass utilSystem_ = nullptr, futureManager_ = nullptr, weightConfig_ = nullptr, event_ = nullptr,
         activityClass_ = nullptr, listenerInterface_ = nullptr, gameMessage_ = nullptr,
         listenerProxy_ = nullptr;
  jobject activity_ = nullptr;  ///< the host activity, once registered
  jobject listener_ = nullptr;  ///< the game's listener given to it
};
