#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace kelvaro::testing {

/// Sets an environment variable for one scope and puts back the value it had, or
/// removes it again.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    Set(name, value);
  }
  ~ScopedEnvironment() {
    if (old_) {
      Set(name_, old_->c_str());
    } else {
      Unset(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Windows' C library has its own calls; an empty value removes the variable there.
#ifdef _WIN32
  static void Set(const char* name, const char* value) { _putenv_s(name, value); }
  static void Unset(const char* name) { _putenv_s(name, ""); }
#else
  static void Set(const char* name, const char* value) { setenv(name, value, 1); }
  static void Unset(const char* name) { unsetenv(name); }
#endif

  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace kelvaro::testing
