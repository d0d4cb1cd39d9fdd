// A system library opened at run time and its functions bound by name: libraries a run may never
// use are mapped only when first needed, not at every start.
#pragma once

#include <dlfcn.h>

#include <string>

namespace engine {

class SharedLibrary {
 public:
  /// Opens `file` (a soname); `opened()` tells whether it was found.
  explicit SharedLibrary(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) error_ = dlerror();
  }
  /// The library was found and mapped; it stays mapped for the rest of the run.
  bool opened() const { return handle_ != nullptr; }
  /// Why it could not be opened.
  const std::string& error() const { return error_; }
  /// Sets `fn` to the function `name`, or null when the library lacks it.
  template <class Fn>
  void Bind(Fn& fn, const char* name) {
    fn = handle_ ? reinterpret_cast<Fn>(dlsym(handle_, name)) : nullptr;
    complete_ = complete_ && fn != nullptr;
  }
  /// Opened, and every function asked for so far was found.
  bool complete() const { return opened() && complete_; }

 private:
  void* handle_;
  std::string error_;
  bool complete_ = true;
};

}  // namespace engine
