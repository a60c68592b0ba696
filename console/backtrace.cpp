#include "console/backtrace.hpp"

#include <unwind.h>

#include <algorithm>
#include <cstring>

#include "console/failure_report.hpp"

#ifdef FARES_HAVE_LIBBACKTRACE
#include <backtrace.h>
#include <sys/mman.h>

// libbacktrace's own allocator (mmap.c): the state's free list serves any
// later allocation that fits a block given back to it.
extern "C" void backtrace_free(backtrace_state*, void*, std::size_t, backtrace_error_callback,
                               void*);
#endif
#ifdef FARES_HAVE_DEMANGLE
#define HAVE_DECL_BASENAME 1  // string.h already declares it
#include <libiberty/demangle.h>
#endif

namespace console {
namespace {

struct Frame {
  std::uintptr_t ip;
  bool exact;  // the instruction itself (a fault), not a return address
};

struct Frames {
  Frame list[64];
  std::size_t count = 0;
};

_Unwind_Reason_Code collect(_Unwind_Context* context, void* data) {
  auto& frames = *static_cast<Frames*>(data);
  int before_instruction = 0;
  const std::uintptr_t ip = _Unwind_GetIPInfo(context, &before_instruction);
  if (frames.count == std::size(frames.list)) return _URC_END_OF_STACK;
  frames.list[frames.count++] = {ip, before_instruction != 0};
  return _URC_NO_REASON;
}

#ifdef FARES_HAVE_LIBBACKTRACE

void ignore_error(void*, const char*, int) {}

// Keeps the outermost function at the address: for code inlined into main, the
// line is the one in main.
int take_place(void* data, std::uintptr_t, const char* file, int line, const char* function) {
  auto& place = *static_cast<SourcePlace*>(data);
  if (file != nullptr && function != nullptr) place = {function, line, file};
  return 0;
}

// libbacktrace allocates with mmap, never malloc, one system call and one page
// fault per page it asks for: reading the debug information takes some
// ninety of them. One mapping, whose pages come as they are used, is handed
// to it first as free memory; its size is kept off a page multiple, or
// libbacktrace would give so large a block straight back to the system.
backtrace_state* make_state() {
  backtrace_state* state = backtrace_create_state(nullptr, 0, ignore_error, nullptr);
  constexpr std::size_t pool_size = 512 * 1024;
  void* pool = mmap(nullptr, pool_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (state != nullptr && pool != MAP_FAILED)
    backtrace_free(state, pool, pool_size - 8, ignore_error, nullptr);
  return state;
}

// Source place of the frame, or an empty function name. The state is made on
// the first failure only.
SourcePlace find_place(const Frame& frame) {
  static backtrace_state* state = make_state();
  SourcePlace place{{}, 0, {}};
  if (state != nullptr) {
    backtrace_pcinfo(state, frame.exact ? frame.ip : frame.ip - 1, take_place, ignore_error,
                     &place);
  }
  return place;
}

#else

SourcePlace find_place(const Frame&) {
  return {{}, 0, {}};
}

#endif

// The function name as written in the source (without parameters), into `out`.
std::string_view readable_name(std::string_view name, char (&out)[256]) {
#ifdef FARES_HAVE_DEMANGLE
  struct Into {
    char* text;
    std::size_t size;
  } into{out, 0};
  const auto append = [](const char* piece, std::size_t length, void* data) {
    auto& to = *static_cast<Into*>(data);
    const std::size_t n = std::min(length, sizeof out - to.size);
    std::memcpy(to.text + to.size, piece, n);
    to.size += n;
  };
  if (name.substr(0, 2) == "_Z" && name.size() < sizeof out) {
    char mangled[256];
    std::memcpy(mangled, name.data(), name.size());
    mangled[name.size()] = '\0';
    if (cplus_demangle_v3_callback(mangled, 0, append, &into) != 0) return {out, into.size};
  }
#else
  (void)out;
#endif
  return name;
}

// Writes the line of a calling frame; false when the walk ends there: at main,
// or at a frame without source information, which gets no line.
bool emit_caller(const Frame& frame, void (*emit)(std::string_view)) {
  char name[256];
  SourcePlace place = find_place(frame);
  place.function = readable_name(place.function, name);
  if (place.function.empty()) return false;
  emit(report_frame_line(frame.ip, &place).view());
  return place.function != "main";
}

// The callers from the chain of frame pointers, which the programs keep: a
// frame's base holds the caller's base, and above it the return address into
// the caller. The chain is followed only while it runs up the stack within its
// bounds, and only through code with source information (the programs' own),
// so a broken chain ends the walk instead of reading elsewhere.
void write_chain(FrameChain chain, void (*emit)(std::string_view)) {
  constexpr std::uintptr_t slots = 2 * sizeof(std::uintptr_t);
  std::uintptr_t base = chain.base;
  for (int depth = 0; depth < 64; ++depth) {
    if (base < chain.low || base > chain.high - slots || base % sizeof(std::uintptr_t) != 0) return;
    const auto* slot = reinterpret_cast<const std::uintptr_t*>(base);
    if (!emit_caller({slot[1], false}, emit) || slot[0] <= base) return;
    base = slot[0];
  }
}

// The callers as the unwinder finds them.
void write_unwound(std::uintptr_t address, void (*emit)(std::string_view)) {
  Frames frames;
  _Unwind_Backtrace(collect, &frames);
  std::size_t first = 0;
  while (first < frames.count && frames.list[first].ip != address) ++first;
  for (std::size_t i = first + 1; i < frames.count; ++i) {
    if (!emit_caller(frames.list[i], emit)) return;
  }
}

}  // namespace

void write_backtrace(std::uintptr_t address, bool exact, FrameChain chain,
                     void (*emit)(std::string_view)) {
  // Most failures are reported at a point in main, which has no caller to
  // show; nor has a place without source information. Only past those are
  // the callers looked for (the unwinder's first use sorts every frame
  // description of the program).
  char name[256];
  SourcePlace here = find_place({address, exact});
  here.function = readable_name(here.function, name);
  emit(report_frame_line(address, &here).view());
  if (here.function.empty() || here.function == "main") return;
  if (chain.base != 0) {
    write_chain(chain, emit);
  } else {
    write_unwound(address, emit);
  }
}

}  // namespace console
