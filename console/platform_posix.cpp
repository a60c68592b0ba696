// The dialogue's operating-system calls on Linux.
#include <fcntl.h>
#include <fenv.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/auxv.h>
#include <sys/resource.h>
#include <ucontext.h>
#include <unistd.h>
#include <xmmintrin.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/fault.hpp"
#include "console/platform.hpp"

namespace console::platform {
namespace {

// A failed read of standard input, in the dialogue's kinds. Each error that
// read() can return for a descriptor with a kind of its own; any other (EIO
// from a terminal read by a background process, ECONNRESET from a socket
// reset by its peer...) is unlisted and keeps its number. EINTR and EAGAIN
// are retried and EPIPE is the end of input before this is asked.
IoError read_error_of(int error) {
  switch (error) {
    case EBADF:
      // Open for writing only, or not open at all.
      return {fcntl(0, F_GETFL) != -1 ? IoKind::not_open_for_input : IoKind::invalid_handle};
    case EINVAL:  // a descriptor of a kind that cannot be read this way
      return {IoKind::invalid_handle};
    case EACCES:
    case EPERM:
    case EISDIR:
      return {IoKind::access_denied};
    case ENOENT:
      return {IoKind::file_not_found};
    case ENOTCONN:  // a socket that was never connected
      return {IoKind::not_open_for_input};
    default:
      return {IoKind::unlisted, error};
  }
}

// Waits until a descriptor left non-blocking by the parent is ready again.
void wait_ready(int fd, short events) {
  pollfd p{fd, events, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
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
      wait_ready(fd, POLLOUT);
    } else {
      break;
    }
  }
  return done;
}

FaultKind fault_kind(int code) {
  switch (code) {
    case FPE_FLTDIV:
      return FaultKind::division_by_zero;
    case FPE_FLTOVF:
      return FaultKind::overflow;
    default:
      return FaultKind::invalid_operation;
  }
}

// Never returns for a fault of the program's own arithmetic: returning would
// run the faulting instruction again. The callers are found by the unwinder,
// which steps through the signal frame. A SIGFPE sent by another process
// (kill, sigqueue) is no fault: it gets the system's default end, as any
// signal sent from outside, once the handler has returned.
void on_floating_point_fault(int, siginfo_t* info, void* context) {
  if (info->si_code <= 0) {
    signal(SIGFPE, SIG_DFL);
    raise(SIGFPE);  // blocked until the handler returns
    return;
  }
  const auto* uc = static_cast<const ucontext_t*>(context);
  stop_on_fault(fault_kind(info->si_code),
                static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]));
}

// The fault handler runs on a stack of its own, so that neither the signal's
// frame nor the report depends on how much of the program's stack the parent
// allowed. Untouched pages of it cost nothing.
alignas(16) char fault_stack[128 * 1024];

void set_floating_point_environment() {
  feclearexcept(FE_ALL_EXCEPT);
  fesetround(FE_TONEAREST);
  // No flush-to-zero, no denormals-are-zero.
  _mm_setcsr(_mm_getcsr() & ~(0x8000u | 0x0040u));
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);

  struct sigaction action {};
  action.sa_sigaction = on_floating_point_fault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  stack_t own{};
  own.ss_sp = fault_stack;
  own.ss_size = sizeof fault_stack;
  sigaltstack(&own, nullptr);
  sigaction(SIGFPE, &action, nullptr);
  // A fault of a blocked SIGFPE would kill the process without a report.
  sigset_t fpe;
  sigemptyset(&fpe);
  sigaddset(&fpe, SIGFPE);
  sigprocmask(SIG_UNBLOCK, &fpe, nullptr);
}

// The name of the numeric locale the user chose, as the C library finds it.
const char* numeric_locale_name() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* name = getenv(variable);
    if (name != nullptr && name[0] != '\0') return name;
  }
  return "";
}

// The C locale and its UTF-8 variant have "." by definition.
bool is_c_locale(const char* name) {
  for (const char* c : {"", "C", "POSIX", "C.UTF-8", "C.utf8"}) {
    if (std::strcmp(name, c) == 0) return true;
  }
  return false;
}

}  // namespace

void start() {
  // Whatever the parent left: a write to a pipe without a reader, or beyond
  // the file-size limit, must fail (EPIPE, EFBIG), which the dialogue reports
  // as a write not completed, instead of killing the process.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
  set_floating_point_environment();
  // The failure report reads line tables and walks the stack, which takes far
  // more stack than a dialogue: a soft limit left below that is raised, as far
  // as the hard limit allows. The stack grows into it only if a report needs it.
  constexpr rlim_t report_stack = rlim_t{1} << 20;
  rlimit stack{};
  if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur < report_stack) {
    stack.rlim_cur = stack.rlim_max < report_stack ? stack.rlim_max : report_stack;
    setrlimit(RLIMIT_STACK, &stack);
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
  std::size_t length = 0;
  if (point != nullptr && point[0] != '\0') {
    // One character: a lead byte and, in UTF-8, its continuation bytes.
    const auto lead = static_cast<unsigned char>(point[0]);
    const std::size_t want = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    while (length < want && point[length] != '\0') {
      out[length] = point[length];
      ++length;
    }
  }
  setlocale(LC_NUMERIC, "C");
  return length == 0 ? 1 : length;
}

ReadResult read_input(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(0, buffer, size);
    if (n >= 0) return {static_cast<std::size_t>(n), {}};
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      wait_ready(0, POLLIN);
      continue;
    }
    if (errno == EPIPE) return {0, {}};
    return {0, read_error_of(errno)};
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

// In the fault handler, what is left of its own stack. Elsewhere the stack
// may grow down to its limit below its top, which is found from the program's
// file name: the last thing the system puts on the stack, just below its
// page-aligned end.
std::size_t stack_room() {
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  stack_t alternate{};
  if (sigaltstack(nullptr, &alternate) == 0 && (alternate.ss_flags & SS_ONSTACK) != 0) {
    const auto low = reinterpret_cast<std::uintptr_t>(alternate.ss_sp);
    return here > low ? here - low : 0;
  }
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return 0;
  if (limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  const std::uintptr_t page = getauxval(AT_PAGESZ);
  if (name == nullptr || page == 0) return 0;
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(name) + std::strlen(name) + 1;
  const std::uintptr_t top = (end + page - 1) / page * page;
  if (here >= top) return 0;  // not the main stack: no room known
  const std::uintptr_t used = top - here;
  return used >= limit.rlim_cur ? 0 : static_cast<std::size_t>(limit.rlim_cur - used);
}

}  // namespace console::platform
