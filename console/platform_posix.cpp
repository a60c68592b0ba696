// The dialogue's operating-system calls on Linux.
#include <fcntl.h>
#include <fenv.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/auxv.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>
#include <xmmintrin.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/fault_codes.hpp"
#include "console/locale_policy.hpp"
#include "console/platform.hpp"
#include "console/read_failure.hpp"
#include "console/stack_policy.hpp"

namespace console::platform {
namespace {

static_assert(linux_fpe::division_by_zero == FPE_FLTDIV && linux_fpe::overflow == FPE_FLTOVF);

// Waits until a descriptor left non-blocking by the parent is ready again.
// poll refuses to wait when the parent left no descriptors to open
// (RLIMIT_NOFILE 0: EINVAL); select has no such limit; and should both
// refuse, a pause keeps the retries from spinning.
void wait_ready(int fd, bool for_writing) {
  pollfd p{fd, static_cast<short>(for_writing ? POLLOUT : POLLIN), 0};
  if (poll(&p, 1, -1) >= 0 || errno == EINTR) return;
  fd_set set;
  FD_ZERO(&set);
  FD_SET(fd, &set);
  if (select(fd + 1, for_writing ? nullptr : &set, for_writing ? &set : nullptr, nullptr,
             nullptr) >= 0 ||
      errno == EINTR) {
    return;
  }
  const timespec pause{0, 10'000'000};
  nanosleep(&pause, nullptr);
}

std::size_t write_all(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      wait_ready(fd, true);
    } else {
      break;
    }
  }
  return done;
}

FaultHandler fault_handler = nullptr;

// Never returns for a fault of the program's own arithmetic: returning would
// run the faulting instruction again. The callers are found by the unwinder,
// which steps through the signal frame. A SIGFPE sent by another process
// (kill, sigqueue) is no fault: it gets the system's default end, as any
// signal sent from outside, once the handler has returned.
void on_floating_point_fault(int, siginfo_t* info, void* context) {
  const auto kind = posix_fault_kind(info->si_code);
  if (!kind) {
    signal(SIGFPE, SIG_DFL);
    raise(SIGFPE);  // blocked until the handler returns
    return;
  }
  const auto* uc = static_cast<const ucontext_t*>(context);
  fault_handler(*kind, static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]));
}

// The fault handler runs on a stack of its own, so that neither the signal's
// frame nor the report depends on how much of the program's stack the parent
// allowed. Untouched pages of it cost nothing.
alignas(16) char fault_stack[128 * 1024];

void set_floating_point_environment() {
  feclearexcept(FE_ALL_EXCEPT);
  fesetround(FE_TONEAREST);
  _mm_setcsr(mxcsr::keeping_subnormals(_mm_getcsr()));
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);

  stack_t own{};
  own.ss_sp = fault_stack;
  own.ss_size = sizeof fault_stack;
  sigaltstack(&own, nullptr);
  struct sigaction action {};
  action.sa_sigaction = on_floating_point_fault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
  // A fault of a blocked SIGFPE would kill the process without a report.
  sigset_t fpe;
  sigemptyset(&fpe);
  sigaddset(&fpe, SIGFPE);
  sigprocmask(SIG_UNBLOCK, &fpe, nullptr);
}

// The name of the numeric locale the user chose, as the C library finds it.
const char* numeric_locale_name() {
  for (const char* variable : numeric_locale_variables) {
    const char* name = getenv(variable);
    if (name != nullptr && name[0] != '\0') return name;
  }
  return "";
}

}  // namespace

void start(FaultHandler on_fault) {
  fault_handler = on_fault;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
  set_floating_point_environment();
  // The stack grows into the raised limit only if a report needs it.
  rlimit stack{};
  if (getrlimit(RLIMIT_STACK, &stack) == 0) {
    const auto raised = static_cast<rlim_t>(raised_stack_limit(stack.rlim_cur, stack.rlim_max));
    if (raised != stack.rlim_cur) {
      stack.rlim_cur = raised;
      setrlimit(RLIMIT_STACK, &stack);
    }
  }
}

std::size_t decimal_separator(char* out) {
  out[0] = '.';
  // Loading a locale costs file look-ups; the C locales need none.
  if (is_c_locale(numeric_locale_name())) return 1;
  // The numeric setting of the user's locale. The C library's own numeric
  // locale goes back to "C" at once: nothing else of the programs may depend on it.
  if (setlocale(LC_NUMERIC, "") == nullptr) return 1;
  const char* point = localeconv()->decimal_point;
  const std::size_t length =
      point == nullptr ? 0 : first_character_length({point, strnlen(point, 8)});
  if (length != 0) std::memcpy(out, point, length);
  setlocale(LC_NUMERIC, "C");
  return length == 0 ? 1 : length;
}

ReadResult read_input(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(0, buffer, size);
    if (n >= 0) return {static_cast<std::size_t>(n), {}};
    const int error = errno;
    const ReadFailure failure =
        posix_read_failure(error, error == EBADF && fcntl(0, F_GETFL) != -1);
    switch (failure.step) {
      case ReadStep::retry:
        continue;
      case ReadStep::wait:
        wait_ready(0, false);
        continue;
      case ReadStep::end_of_input:
        return {0, {}};
      case ReadStep::fail:
        return {0, failure.error};
    }
  }
}

std::size_t write_output(const char* data, std::size_t size) {
  return write_all(1, data, size);
}
std::size_t write_error(const char* data, std::size_t size) {
  return write_all(2, data, size);
}

void exit_process(int status) {
  _exit(status);
}

// libbacktrace finds the running program itself, and where a position-
// independent one was loaded.
const char* program_file() {
  return nullptr;
}
std::uintptr_t file_address(std::uintptr_t address) {
  return address;
}

// In the fault handler, what is left of its own stack; elsewhere, down to the
// main stack's limit below its top, found by the program's file name.
std::size_t stack_room() {
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  stack_t alternate{};
  if (sigaltstack(nullptr, &alternate) == 0 && (alternate.ss_flags & SS_ONSTACK) != 0) {
    return room_above(here, reinterpret_cast<std::uintptr_t>(alternate.ss_sp));
  }
  rlimit limit{};
  const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  const std::uintptr_t page = getauxval(AT_PAGESZ);
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || name == nullptr || page == 0) return 0;
  if (limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  const std::uintptr_t name_end = reinterpret_cast<std::uintptr_t>(name) + std::strlen(name) + 1;
  if (here >= name_end) return 0;  // not the main stack: no room known
  return room_above(here, stack_floor(name_end, page, limit.rlim_cur));
}

}  // namespace console::platform
