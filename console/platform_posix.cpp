// The dialogue's operating-system calls on Linux.
#include <fcntl.h>
#include <fenv.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/fault.hpp"
#include "console/platform.hpp"

// The top of the main thread's stack, as the C library found it at start.
extern "C" void* __libc_stack_end;

namespace console::platform {
namespace {

// Input/output error numbers for a failed read of standard input.
int io_error_of(int error) {
  switch (error) {
    case EBADF:
    case EINVAL:
      return 6;  // Invalid file handle
    case EACCES:
    case EPERM:
    case EISDIR:
      return 5;  // Access denied
    case ENOENT:
      return 2;  // File not found
    case EMFILE:
    case ENFILE:
      return 4;  // Too many open files
    default:
      return error;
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

// Never returns: returning would run the faulting instruction again. The
// programs keep frame pointers, so the callers are found from the faulting
// frame's base, between the faulting stack pointer and the top of the stack.
void on_floating_point_fault(int, siginfo_t* info, void* context) {
  const auto* uc = static_cast<const ucontext_t*>(context);
  const auto reg = [uc](int r) { return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[r]); };
  stop_on_fault(fault_kind(info->si_code), reg(REG_RIP),
                {reg(REG_RBP), reg(REG_RSP), reinterpret_cast<std::uintptr_t>(__libc_stack_end)});
}

void set_floating_point_environment() {
  feclearexcept(FE_ALL_EXCEPT);
  fesetround(FE_TONEAREST);
  // No flush-to-zero, no denormals-are-zero.
  _mm_setcsr(_mm_getcsr() & ~(0x8000u | 0x0040u));
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);

  struct sigaction action {};
  action.sa_sigaction = on_floating_point_fault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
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

// One read of standard input, whatever the descriptor.
ReadResult read_once(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(0, buffer, size);
    if (n >= 0) return {static_cast<std::size_t>(n), 0};
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      wait_ready(0, POLLIN);
      continue;
    }
    if (errno == EPIPE) return {0, 0};
    return {0, io_error_of(errno)};
  }
}

double seconds_now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void on_bus_error(int, siginfo_t* info, void*);

// Long input from a regular file, read where it lies: a window of the file
// mapped instead of copied. Where the page cache holds the file in large
// folios, the kernel maps a window in a few entries, at a fraction of the
// cost of copying it; page by page it costs more than the copy. So a window is
// mapped only while mapping it costs less than half of reading as many bytes:
// from the first long read on, reads are timed and a window is tried after
// the first; a window that maps slowly goes back to reading, and the next try
// comes after 64 MiB, then after twice as much each time.
// The descriptor's offset follows as if the bytes had been read, and anything
// past the file's end at the time is left to read().
class MappedInput {
 public:
  static constexpr std::size_t window = std::size_t{2} << 20;

  void set_mode(InputMapping mode) { mode_ = mode; }

  // Where the next bytes are, or false: then read() them.
  bool next(ReadResult& out) {
    const bool due = state_ == State::reading && read_cost_ > 0 && reads_ >= next_try_;
    if (state_ != State::mapping && !due) return false;
    const double start = seconds_now();
    if (!map_next(out)) return false;
    // Per byte of the window: once mapping goes on, the windows are whole.
    const double cost = (seconds_now() - start) / static_cast<double>(length_);
    if (cost < read_cost_ / 2 || mode_ == InputMapping::always) {
      state_ = State::mapping;
    } else {
      state_ = State::reading;
      next_try_ = reads_ + period_;
      period_ *= 2;
    }
    return true;
  }

  bool timing() const { return state_ == State::reading; }

  // After a read of `count` bytes into a buffer of `size` that took `seconds`
  // (0 when it was not timed). Only full reads tell that the input is long.
  void after_read(std::size_t count, std::size_t size, double seconds) {
    if (count != size || count == 0) return;
    if (state_ == State::unknown) {
      struct stat st {};
      const bool regular = fstat(0, &st) == 0 && S_ISREG(st.st_mode);
      state_ = !regular || mode_ == InputMapping::never ? State::off
               : mode_ == InputMapping::always          ? State::mapping
                                                        : State::reading;
    } else if (state_ == State::reading && seconds > 0) {
      read_cost_ = seconds / static_cast<double>(count);
      ++reads_;
    }
  }

  // A SIGBUS at `address`: the file was cut short under the window. The rest
  // of the window becomes zeros (blank bytes) and the next look finds the end.
  bool repair(std::uintptr_t address) {
    const auto start = reinterpret_cast<std::uintptr_t>(window_);
    if (window_ == nullptr || address < start || address >= start + length_) return false;
    const std::uintptr_t from = address & ~std::uintptr_t{4095};
    return mmap(reinterpret_cast<void*>(from), start + length_ - from, PROT_READ,
                MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED;
  }

 private:
  enum class State { unknown, reading, mapping, off };

  // The window from the descriptor's offset. The one before is used up: it
  // goes first, so that the kernel can map the new one in large entries.
  bool map_next(ReadResult& out) {
    const off_t offset = lseek(0, 0, SEEK_CUR);
    struct stat st {};
    if (offset < 0 || fstat(0, &st) != 0 || offset >= st.st_size) return false;
    const off_t first = offset & ~static_cast<off_t>(window - 1);
    const off_t end = std::min(first + static_cast<off_t>(window), st.st_size);
    if (!handler_set_ && !set_handler()) return off();
    unmap();
    void* p = mmap(nullptr, static_cast<std::size_t>(end - first), PROT_READ,
                   MAP_PRIVATE | MAP_POPULATE, 0, first);
    if (p == MAP_FAILED) return off();
    window_ = static_cast<char*>(p);
    length_ = static_cast<std::size_t>(end - first);
    if (lseek(0, end, SEEK_SET) < 0) return off();
    out = {static_cast<std::size_t>(end - offset), 0, window_ + (offset - first)};
    return true;
  }

  bool set_handler() {
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    handler_set_ = sigaction(SIGBUS, &action, nullptr) == 0;
    return handler_set_;
  }

  void unmap() {
    if (window_ != nullptr) munmap(window_, length_);
    window_ = nullptr;
    length_ = 0;
  }

  bool off() {
    unmap();
    state_ = State::off;
    return false;
  }

  InputMapping mode_ = InputMapping::measured;
  State state_ = State::unknown;
  double read_cost_ = 0;  // seconds per byte of the last timed read
  long reads_ = 0;        // timed reads since the input turned out long
  long next_try_ = 1;
  long period_ = 256;  // reads of 256 KiB
  bool handler_set_ = false;
  char* window_ = nullptr;
  std::size_t length_ = 0;
};

MappedInput mapped_input;

void on_bus_error(int, siginfo_t* info, void*) {
  if (mapped_input.repair(reinterpret_cast<std::uintptr_t>(info->si_addr))) return;
  // Not the window's: the default action, when the access is made again.
  signal(SIGBUS, SIG_DFL);
}

}  // namespace

void start() {
  // Whatever the parent left: a write to a pipe without a reader must fail
  // with EPIPE, which the dialogue reports, instead of killing the process.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  set_floating_point_environment();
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

void set_input_mapping(InputMapping mode) {
  mapped_input.set_mode(mode);
}

ReadResult read_input(char* buffer, std::size_t size) {
  ReadResult result{};
  if (mapped_input.next(result)) return result;
  const bool timed = mapped_input.timing();
  const double start = timed ? seconds_now() : 0.0;
  result = read_once(buffer, size);
  mapped_input.after_read(result.count, size, timed ? seconds_now() - start : 0.0);
  return result;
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

}  // namespace console::platform
