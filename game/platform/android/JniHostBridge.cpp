/*
 * Carries the game's host calls into Java and the host's messages back. The constructor resolves
 * the classes and connects the two native entry points; after that, a call fetches the environment
 * of the current thread, looks up its method by name and signature, converts the texts and clears
 * any exception between steps. The activity's own calls work only after RegisterCallback has
 * stored the activity object. In the other direction, the native functions convert the Java
 * strings and post them to the host inbox, rather than running game code on the Java thread.
 */
#include "platform/android/JniHostBridge.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/utf8.h"
#include "platform/HostInbox.h"

namespace {

// Room for the local references of one call; all of them go when the call returns.
constexpr jint kLocalFrame = 16;

// FindClass and JNI signatures want slashes where the configured paths have dots: "a.b.C" becomes
// "a/b/C".
std::string SlashedPath(std::string dotted) {
  std::replace(dotted.begin(), dotted.end(), '.', '/');
  return dotted;
}

// Clears a pending Java exception; true (with a log line) when there was one.
bool ClearJavaException(JNIEnv* env, const char* what) {
  // JNI allows hardly any call while an exception is pending, so callers run this between steps
  // and go on only when it returns false.
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  engine::Log::Error("host call failed:", what);
  return true;
}

// The host delivers a JSON result to a named object and method, as a send-message would.
void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring objectName, jstring method, jstring message) {
  const std::string target = JniHostBridge::FromJava(env, objectName);
  const std::string name = JniHostBridge::FromJava(env, method);
  // Only this one object and method pair is accepted. The message itself is converted after the
  // check, and the logged names are cut to 64 bytes each.
  if (target != "AndroidNativeCallback" || name != "OnResult") {
    engine::Log::Error("host message dropped:", target.substr(0, 64) + "." + name.substr(0, 64));
    return;
  }
  HostInbox::PostResult(JniHostBridge::FromJava(env, message));
}

// One method of the activity's listener interface was called (any thread).
void JNICALL NativeNotice(JNIEnv* env, jclass, jstring name) {
  HostInbox::PostNotice(JniHostBridge::FromJava(env, name));
}

}  // namespace

jstring JniHostBridge::ToJava(JNIEnv* env, const std::string& utf8) {
  std::u16string units;
  for (char32_t c : engine::utf8::Decode(utf8)) {
    // Characters above U+FFFF need two UTF-16 units. For U+1F600 the rest is 0xF600: its upper ten
    // bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(c));
    }
  }
  // NewString takes UTF-16 units with a length, so embedded zeros survive; NewStringUTF would
  // expect Java's modified UTF-8 instead.
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string JniHostBridge::FromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::vector<jchar> units(static_cast<size_t>(length));
  // Copies the units into our own buffer, so there is no pinned Java memory to release. The length
  // counts UTF-16 units, not characters.
  env->GetStringRegion(text, 0, length, units.data());
  std::u32string points;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t u = units[i];
    // A high surrogate joins with the next unit only if that one exists and is a low surrogate.
    // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200, which is U+1F600, and the extra step of i
    // skips the second unit.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      points.push_back(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      points.push_back(u >= 0xD800 && u <= 0xDFFF ? U'\uFFFD' : u);
    }
  }
  return engine::utf8::Encode(points);
}

JniHostBridge::JniHostBridge(JavaVM* vm, const JniHostClassPaths& paths) : vm_(vm), paths_(paths) {
  JNIEnv* env = Env();
  // Without an environment all class references stay null, so HasClass answers false and the calls
  // do nothing.
  if (!env) return;
  utilSystem_ = Keep(env, paths_.utilSystem);
  futureManager_ = Keep(env, paths_.futureManager);
  weightConfig_ = Keep(env, paths_.weightConfig);
  event_ = Keep(env, paths_.event);
  activityClass_ = Keep(env, paths_.activity);
  listenerInterface_ = Keep(env, paths_.listener);
  gameMessage_ = Keep(env, paths_.gameMessage);
  listenerProxy_ = Keep(env, paths_.listenerProxy);
  if (gameMessage_) {
    // Names and signatures must match the native methods declared in the Java class: three strings
    // for sendMessage, one for notice. The count passed to RegisterNatives has to follow the
    // length of this array.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("sendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&NativeSendMessage)},
        {const_cast<char*>("notice"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&NativeNotice)},
    };
    if (env->RegisterNatives(gameMessage_, natives, 2) != JNI_OK ||
        ClearJavaException(env, "RegisterNatives"))
      engine::Log::Error("host messages not connected:", paths_.gameMessage);
  }
}

JniHostBridge::~JniHostBridge() {
  JNIEnv* env = Env();
  if (!env) return;
  // Disconnects the native methods while the class reference is still valid, so that Java no
  // longer enters them through this class.
  if (gameMessage_) env->UnregisterNatives(gameMessage_);
  for (jobject ref :
       {static_cast<jobject>(utilSystem_), static_cast<jobject>(futureManager_),
        static_cast<jobject>(weightConfig_), static_cast<jobject>(event_),
        static_cast<jobject>(activityClass_), static_cast<jobject>(listenerInterface_),
        static_cast<jobject>(gameMessage_), static_cast<jobject>(listenerProxy_), activity_, listener_})
    if (ref) env->DeleteGlobalRef(ref);
}

JNIEnv* JniHostBridge::Env() const {
  if (!vm_) return nullptr;
  void* env = nullptr;
  jint rc = vm_->GetEnv(&env, JNI_VERSION_1_6);
  // A JNI environment belongs to one thread, so it is fetched for each call and not stored. A
  // thread that Java does not know yet is attached first.
  if (rc == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) env = nullptr;
  if (!env) engine::Log::Error("host unreachable:", "no JNI environment");
  return static_cast<JNIEnv*>(env);
}

jclass JniHostBridge::Keep(JNIEnv* env, const std::string& dottedPath) {
  jclass local = env->FindClass(SlashedPath(dottedPath).c_str());
  // FindClass throws when the class is absent. The exception is cleared here so that the
  // constructor can go on to look up the remaining classes.
  if (env->ExceptionCheck() || !local) {
    env->ExceptionClear();
    engine::Log::Error("host class missing:", dottedPath);
    return nullptr;
  }
  // The local reference would end with the current native call; the global one lasts until the
  // destructor deletes it.
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

bool JniHostBridge::HasClass(const std::string& dottedPath) const {
  const std::pair<const std::string*, jclass> known[] = {
      {&paths_.utilSystem, utilSystem_},     {&paths_.futureManager, futureManager_},
      {&paths_.weightConfig, weightConfig_}, {&paths_.event, event_},
      {&paths_.activity, activityClass_},    {&paths_.listener, listenerInterface_},
      {&paths_.gameMessage, gameMessage_},   {&paths_.listenerProxy, listenerProxy_}};
  // Only the eight configured paths are known. Any other path gives false, even if Java has such a
  // class.
  for (const auto& [path, cls] : known)
    if (*path == dottedPath) return cls != nullptr;
  return false;
}

void JniHostBridge::CallStaticVoid(jclass cls, const char* method, const char* signature,
                                   std::initializer_list<std::string> args) {
  // A null class, one that was not found at start, ends the call here without asking for an
  // environment.
  JNIEnv* env = cls ? Env() : nullptr;
  // The frame collects the local references made below. On an attached native thread they would
  // otherwise pile up, since no return to Java frees them.
  if (!env || env->PushLocalFrame(kLocalFrame) != JNI_OK) return;
  jmethodID id = env->GetStaticMethodID(cls, method, signature);
  if (!ClearJavaException(env, method) && id) {
    std::vector<jvalue> values;
    for (const std::string& a : args) values.push_back(jvalue{.l = ToJava(env, a)});
    // Creating a string can throw when memory runs out, so this is checked before the Java method
    // is entered.
    if (!ClearJavaException(env, method)) {
      env->CallStaticVoidMethodA(cls, id, values.data());
      ClearJavaException(env, method);
    }
  }
  // Paths past the push all come through here; a return added above would leave the frame open.
  env->PopLocalFrame(nullptr);
}

void JniHostBridge::AgreePrivacy(const std::string& version) {
  CallStaticVoid(utilSystem_, "agreePrivacy", "(Ljava/lang/String;)V", {version});
}
void JniHostBridge::CopyText(const std::string& text) {
  CallStaticVoid(utilSystem_, "copyText", "(Ljava/lang/String;)V", {text});
}
void JniHostBridge::StartWebView(const std::string& url) {
  CallStaticVoid(utilSystem_, "startWebView", "(Ljava/lang/String;)V", {url});
}
void JniHostBridge::StartCMGameActivity() { CallStaticVoid(utilSystem_, "startCMGameActivity", "()V", {}); }
void JniHostBridge::StartLetoGameCenter() { CallStaticVoid(utilSystem_, "startLetoGameCenter", "()V", {}); }
void JniHostBridge::Share(const std::string& text) {
  CallStaticVoid(utilSystem_, "share", "(Ljava/lang/String;)V", {text});
}

void JniHostBridge::SetFutureType(int type) {
  // No local frame is needed, as a field id and an int are not object references.
  JNIEnv* env = futureManager_ ? Env() : nullptr;
  if (!env) return;
  jfieldID field = env->GetStaticFieldID(futureManager_, "type", "I");
  if (ClearJavaException(env, "type") || !field) return;
  env->SetStaticIntField(futureManager_, field, type);
  ClearJavaException(env, "type");
}

void JniHostBridge::ShowBanner(const std::string& code, const std::string& width, const std::string& height) {
  CallStaticVoid(futureManager_, "showBanner", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                 {code, width, height});
}
void JniHostBridge::HideBanner() { CallStaticVoid(futureManager_, "hideBanner", "()V", {}); }
void JniHostBridge::ShowInteraction(const std::string& code, const std::string& width,
                                    const std::string& height) {
  CallStaticVoid(futureManager_, "showInteraction",
                 "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {code, width, height});
}
void JniHostBridge::ShowRewardVideo(const std::string& code) {
  CallStaticVoid(futureManager_, "showRewardVideo", "(Ljava/lang/String;)V", {code});
}

std::optional<int> JniHostBridge::GetTypeByWeight(const std::string& key) {
  JNIEnv* env = weightConfig_ ? Env() : nullptr;
  if (!env || env->PushLocalFrame(kLocalFrame) != JNI_OK) return std::nullopt;
  std::optional<int> result;
  jmethodID id = env->GetStaticMethodID(weightConfig_, "getTypeByWeight", "(Ljava/lang/String;)I");
  if (!ClearJavaException(env, "getTypeByWeight") && id) {
    jvalue arg{.l = ToJava(env, key)};
    if (!ClearJavaException(env, "getTypeByWeight")) {
      jint chosen = env->CallStaticIntMethodA(weightConfig_, id, &arg);
      // After an exception the returned number means nothing, so it is stored only when none was
      // pending. An empty result therefore means the call failed, while 0 is a real answer from
      // the host.
      if (!ClearJavaException(env, "getTypeByWeight")) result = chosen;
    }
  }
  env->PopLocalFrame(nullptr);
  return result;
}

std::string JniHostBridge::SendEvent(const std::string& eventId, const std::string& jsonString) {
  JNIEnv* env = event_ ? Env() : nullptr;
  if (!env || env->PushLocalFrame(kLocalFrame) != JNI_OK) return {};
  std::string result;
  jmethodID id =
      env->GetStaticMethodID(event_, "SendEvent", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
  if (!ClearJavaException(env, "SendEvent") && id) {
    jvalue args[2] = {{.l = ToJava(env, eventId)}, {.l = ToJava(env, jsonString)}};
    if (!ClearJavaException(env, "SendEvent")) {
      auto answer = static_cast<jstring>(env->CallStaticObjectMethodA(event_, id, args));
      // The answer is copied into a C++ string before the frame is popped, because its reference
      // ends there. A null answer becomes an empty string.
      if (!ClearJavaException(env, "SendEvent")) result = FromJava(env, answer);
    }
  }
  env->PopLocalFrame(nullptr);
  return result;
}

bool JniHostBridge::RegisterCallback() {
  // Needs both the activity class and the game's listener class; if either is missing, nothing is
  // tried.
  JNIEnv* env = activityClass_ && listenerProxy_ ? Env() : nullptr;
  if (!env || env->PushLocalFrame(kLocalFrame) != JNI_OK) return false;
  bool ok = false;
  // The signatures are built from the configured paths, so other class paths work too: "a.b.C"
  // gives "()La/b/C;" for the getter.
  const std::string activitySignature = "()L" + SlashedPath(paths_.activity) + ";";
  const std::string registerSignature = "(L" + SlashedPath(paths_.listener) + ";)V";
  jmethodID get = env->GetStaticMethodID(activityClass_, "get", activitySignature.c_str());
  jmethodID make =
      ClearJavaException(env, "get") ? nullptr : env->GetMethodID(listenerProxy_, "<init>", "()V");
  jmethodID reg = ClearJavaException(env, "<init>")
                      ? nullptr
                      : env->GetMethodID(activityClass_, "registerCallback", registerSignature.c_str());
  // The lookups run in a chain in which a failed step leaves its id null, so one test of all three
  // ids covers them.
  if (!ClearJavaException(env, "registerCallback") && get && make && reg) {
    jobject activity = env->CallStaticObjectMethod(activityClass_, get);
    jobject listener = ClearJavaException(env, "get") ? nullptr : env->NewObject(listenerProxy_, make);
    // The getter may return null without throwing, for instance when there is no activity; that
    // also counts as failure.
    if (!ClearJavaException(env, "<init>") && activity && listener) {
      env->CallVoidMethod(activity, reg, listener);
      if (!ClearJavaException(env, "registerCallback")) {
        // The old pair is released only after the new registration succeeded, so a failed repeat
        // leaves the earlier activity in use. The new objects become global references before the
        // frame that holds their local ones is popped.
        if (activity_) env->DeleteGlobalRef(activity_);
        if (listener_) env->DeleteGlobalRef(listener_);
        activity_ = env->NewGlobalRef(activity);
        listener_ = env->NewGlobalRef(listener);
        ok = true;
      }
    }
  }
  env->PopLocalFrame(nullptr);
  return ok;
}

bool JniHostBridge::CallActivity(const char* method) {
  // The activity is null until RegisterCallback has succeeded, so calls made earlier return false.
  JNIEnv* env = activity_ ? Env() : nullptr;
  if (!env) return false;
  jmethodID id = env->GetMethodID(activityClass_, method, "()V");
  if (ClearJavaException(env, method) || !id) return false;
  env->CallVoidMethod(activity_, id);
  // The Java method returns nothing, so success means only that it threw no exception.
  return !ClearJavaException(env, method);
}

bool JniHostBridge::ShowActivityRewardVideo() { return CallActivity("showRewardVideo"); }
bool JniHostBridge::ShowActivityFullscreenVideo() { return CallActivity("showFullscreenVideo"); }
bool JniHostBridge::ShowActivityGameMore() { return CallActivity("showGameMore"); }
