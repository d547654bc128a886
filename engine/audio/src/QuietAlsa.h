// QuietAlsa: keeps the ALSA library's own diagnostics off stderr while the
// sound device opens. On a machine without a sound card ALSA prints a dozen
// "ALSA lib ..." lines of its configuration search before SDL reports the
// failure, which the device then states in one line of its own.
//
// Contract: while an instance lives, ALSA's error handler (if the library is
// on the machine) drops every message; its destructor puts the default back.
// Without libasound it does nothing. Only one instance at a time, on the
// thread that opens the device.
#pragma once

namespace engine {

class QuietAlsa {
 public:
  QuietAlsa();
  ~QuietAlsa();
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  // ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler, declared
  // here so that the build needs no ALSA headers.
  using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
  using SetHandler = int (*)(Handler);

  void* library_ = nullptr;
  SetHandler setHandler_ = nullptr;
};

}  // namespace engine
