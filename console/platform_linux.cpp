// The dialogue's operating-system calls on Linux.
#include <fcntl.h>
#include <fenv.h>
#include <link.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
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
#include "console/read_outcome.hpp"

namespace console::platform {
namespace {

static_assert(linux_fpe::division_by_zero == FPE_FLTDIV && linux_fpe::overflow == FPE_FLTOVF);
static_assert(linux_errno::eperm == EPERM && linux_errno::enoent == ENOENT &&
              linux_errno::eintr == EINTR && linux_errno::ebadf == EBADF &&
              linux_errno::eagain == EAGAIN && linux_errno::eagain == EWOULDBLOCK &&
              linux_errno::eacces == EACCES && linux_errno::eisdir == EISDIR &&
              linux_errno::einval == EINVAL && linux_errno::epipe == EPIPE &&
              linux_errno::enotconn == ENOTCONN);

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

// Whether the parent left SIGFPE ignored or blocked: a SIGFPE sent from
// outside then has no effect, as it would have had without our handler.
bool sent_sigfpe_has_no_effect = false;

// Never returns for a fault of the program's own arithmetic: returning would
// run the faulting instruction again. The callers are found by the unwinder,
// which steps through the signal frame. A SIGFPE sent by another process
// (kill, sigqueue) is no fault: it keeps the effect the parent left, as any
// other signal sent from outside does; the default one is the system's end,
// once the handler has returned.
void on_floating_point_fault(int, siginfo_t* info, void* context) {
  const auto kind = linux_fault_kind(info->si_code);
  if (!kind) {
    if (sent_sigfpe_has_no_effect) return;
    signal(SIGFPE, SIG_DFL);
    raise(SIGFPE);  // blocked until the handler returns
    return;
  }
  const auto* uc = static_cast<const ucontext_t*>(context);
  fault_handler(*kind, static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]));
}

// The report's own stack, where the fault handler runs and where every other
// report is moved: the parent's stack limit, less the environment it
// passed (which lies on the program's stack), may leave room for the dialogue
// and none for a report. A report, with its line look-up and the walk of its
// callers, takes at most 18 KiB of it in any build (docs/reliability.md says
// how that was measured); untouched pages of it cost nothing.
alignas(16) char report_stack[128 * 1024];

void set_floating_point_environment() {
  feclearexcept(FE_ALL_EXCEPT);
  fesetround(FE_TONEAREST);
  _mm_setcsr(mxcsr::keeping_subnormals(_mm_getcsr()));
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);

  stack_t own{};
  own.ss_sp = report_stack;
  own.ss_size = sizeof report_stack;
  sigaltstack(&own, nullptr);
  // What the parent left, read before anything changes it: across exec that
  // is the default, ignored, or blocked, and a SIGFPE it sent while blocked
  // is still pending, delivered as soon as it is unblocked below.
  struct sigaction left {};
  sigaction(SIGFPE, nullptr, &left);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  sent_sigfpe_has_no_effect = left.sa_handler == SIG_IGN || sigismember(&blocked, SIGFPE) == 1;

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
}

// The report's stack is also the signal stack: the kernel then says whether
// the caller is on it already, and the sanitizers know it as a stack.
void run_on_report_stack(NoReturn body) {
  static ucontext_t context;
  stack_t current{};
  const bool on_it = sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_ONSTACK) != 0;
  if (!on_it && getcontext(&context) == 0) {
    context.uc_stack.ss_sp = report_stack;
    context.uc_stack.ss_size = sizeof report_stack;
    context.uc_link = nullptr;
    makecontext(&context, body, 0);
    setcontext(&context);
  }
  body();  // on it already, or (no context to be had) where it is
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

namespace {

// One read of standard input, and all the system says of it: the error is
// taken before anything else can change it, and whether the descriptor is open
// at all tells a closed one from one open for writing only.
LinuxRead read_once(char* buffer, std::size_t size) {
  LinuxRead said;
  said.result = ::read(0, buffer, size);
  if (said.result < 0) {
    said.error = errno;
    said.descriptor_open = fcntl(0, F_GETFL) != -1;
  }
  return said;
}

}  // namespace

ReadResult read_input(char* buffer, std::size_t size) {
  for (;;) {
    const LinuxRead said = read_once(buffer, size);
    const ReadDecision decision = decide_linux_read(said);
    switch (decision.outcome) {
      case ReadOutcome::bytes:
        return {static_cast<std::size_t>(said.result), {}};
      case ReadOutcome::retry:
        continue;
      case ReadOutcome::wait:
        wait_ready(0, false);
        continue;
      case ReadOutcome::end_of_input:
      case ReadOutcome::end_after_grace:  // a Windows console's alone
        return {0, {}};
      case ReadOutcome::failed:
        return {0, decision.failure};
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

// The copy hands its bytes back through a pipe, then ends without running
// anything of the program's end; the program reads them to the pipe's end,
// which comes when the copy ends, whatever ended it.
std::size_t run_apart(std::size_t (*body)(char* out, std::size_t size), char* out,
                      std::size_t size) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return 0;
  const pid_t copy = fork();
  if (copy == 0) {
    close(ends[0]);
    write_all(ends[1], out, body(out, size));
    _exit(0);
  }
  close(ends[1]);
  std::size_t got = 0;
  while (copy > 0 && got < size) {
    const ssize_t n = ::read(ends[0], out + got, size - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(ends[0]);
  // The parent may have left SIGCHLD ignored: the copy is then gone already.
  while (copy > 0 && waitpid(copy, nullptr, 0) < 0 && errno == EINTR) {
  }
  return copy > 0 ? got : 0;
}

namespace {

// The first object of the walk, the program itself: the loader gives it no
// name. Any other (the vDSO, a shared library) is not it.
int take_program(dl_phdr_info* info, std::size_t, void* data) {
  if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') {
    *static_cast<LoadedImage*>(data) = {static_cast<std::uintptr_t>(info->dlpi_addr),
                                        {reinterpret_cast<const unsigned char*>(info->dlpi_phdr),
                                         info->dlpi_phnum * sizeof(ElfW(Phdr))}};
  }
  return 1;
}

}  // namespace

// Walked once, at the first failure: nothing of a normal run needs it.
LoadedImage loaded_image() {
  static const LoadedImage image = [] {
    LoadedImage found{0, {}};
    dl_iterate_phdr(take_program, &found);
    return found;
  }();
  return image;
}

}  // namespace console::platform
