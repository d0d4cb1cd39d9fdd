// The boundary to the host application's platform side: static methods and static integer fields
// of platform-side classes named by path ("com.nativecall.Event"). On Android the host provides
// those classes; the desktop bridge stands in for them and records every call. Answers from the
// host come back separately, as JSON results on the event bus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// One call into the host, as recorded by the desktop bridge and the test double.
struct HostCall {
  std::string className;          ///< platform-side class path
  std::string member;             ///< static method, or "<field>=" for a static field write
  std::vector<std::string> args;  ///< arguments as texts, in order
  bool operator==(const HostCall&) const = default;
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  /// True when the platform side has a class at `className`.
  virtual bool HasClass(const std::string& className) = 0;
  /// Calls a static method of a platform-side class; returns its text result ("" when it gives none).
  virtual std::string CallStatic(const std::string& className, const std::string& method,
                                 const std::vector<std::string>& args) = 0;
  /// Writes a static integer field of a platform-side class.
  virtual void SetStaticInt(const std::string& className, const std::string& field, int value) = 0;

  /// The bridge in use: the one installed, else the process's desktop bridge.
  static HostBridge& Current();
  /// Puts `bridge` in use (not owned; null goes back to the desktop bridge). Class handles obtained
  /// from the previous bridge stop working.
  static void Install(HostBridge* bridge);
  /// Bumped by every Install, so a cached class handle can tell it belongs to an older bridge.
  static uint64_t generation();
};

/// The host's utility class: web pages, sharing, game centres, privacy sync.
inline constexpr const char* kUtilSystemClass = "com.tarnwick.utils.UtilSystem";

/// A handle to a platform-side class, obtained once and kept (as the event catalogue does).
class HostClass {
 public:
  /// The handle for `className`, or none when the platform side lacks the class.
  static std::optional<HostClass> Find(const std::string& className);
  /// One call of a static method of `className` ("" when it gives none); a platform side without the
  /// class gets nothing but a "host class missing:" line.
  static std::string CallStaticOn(const std::string& className, const std::string& method,
                                  const std::vector<std::string>& args = {});

  /// The class path.
  const std::string& name() const { return name_; }
  /// False once another bridge was installed after this handle was obtained.
  bool valid() const { return generation_ == HostBridge::generation(); }
  /// Calls a static method; "" when the handle is no longer valid.
  std::string CallStatic(const std::string& method, const std::vector<std::string>& args = {}) const;
  /// Writes a static integer field; nothing when the handle is no longer valid.
  void SetStaticInt(const std::string& field, int value) const;

 private:
  HostClass(std::string name, uint64_t generation) : name_(std::move(name)), generation_(generation) {}
  std::string name_;
  uint64_t generation_ = 0;
};

/// One call of a static method of the host's utility class.
inline std::string CallUtilSystem(const std::string& method, const std::vector<std::string>& args = {}) {
  return HostClass::CallStaticOn(kUtilSystemClass, method, args);
}

/// Installs a bridge for the lifetime of the scope (tests), then puts the previous one back.
class ScopedHostBridge {
 public:
  explicit ScopedHostBridge(HostBridge& bridge);
  ~ScopedHostBridge();
  ScopedHostBridge(const ScopedHostBridge&) = delete;
  ScopedHostBridge& operator=(const ScopedHostBridge&) = delete;

 private:
  HostBridge* previous_;
};
