// On Android the host's Java side loads the game's library: the JNI host is made then, on that Java
// thread, whose class loader sees the host's classes (a native thread's would not), and put in use.
#include <jni.h>

#include "platform/android/JniHostBridge.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  static auto* host = new JniHostBridge(vm);
  HostBridge::Install(host);
  return JNI_VERSION_1_6;
}
