// The JNI suite runs a JVM inside the sanitized test process. The JVM keeps allocations of its own
// (class loading, jar reading) to the end of the process, and handles SIGSEGV itself (safepoints,
// implicit null checks), so the sanitizers leave both to it; leaks in our code are still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libz.so\nleak:libnio.so\n"
         "leak:libnet.so\n";
}

extern "C" const char* __asan_default_options() { return "allow_user_segv_handler=1:handle_segv=0"; }
