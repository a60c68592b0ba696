// What the sanitizer runtimes of a sanitized build (FARES_SANITIZE) must
// leave to the program, compiled into each of its programs and tests alone.
// By default the runtimes install their own handler for SIGFPE, over what the
// parent left: a SIGFPE sent while the parent ignores it would then end the
// program, which a plain build leaves as the parent did. The runtimes read
// these options at start, before their handlers; the user's ASAN_OPTIONS and
// UBSAN_OPTIONS still override them. handle_sigfpe=0: SIGFPE is the
// program's own (its floating-point faults), and otherwise keeps the
// parent's effect.
namespace {

constexpr const char* signal_options = "handle_sigfpe=0";

}  // namespace

extern "C" const char* __asan_default_options() {
  return signal_options;
}

extern "C" const char* __ubsan_default_options() {
  return signal_options;
}

// libbacktrace keeps what it reads of the line tables for the process's life,
// by design: what a test process still holds of it at exit is no leak.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:backtrace_alloc\n";
}
