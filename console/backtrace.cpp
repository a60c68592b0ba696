#include "console/backtrace.hpp"

#include <unwind.h>

#include <algorithm>
#include <cstring>

#include "console/failure_report.hpp"
#include "console/platform.hpp"

#ifdef FARES_HAVE_LIBBACKTRACE
#include <backtrace.h>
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

// Source place of the frame, or an empty function name. The state is made on
// the first failure only.
SourcePlace find_place(const Frame& frame) {
  static backtrace_state* state =
      backtrace_create_state(platform::program_file(), 0, ignore_error, nullptr);
  SourcePlace place{{}, 0, {}};
  if (state != nullptr) {
    // A return address is the instruction after the call: the call's line is
    // the one before it.
    const std::uintptr_t pc = platform::file_address(frame.ip) - (frame.exact ? 0 : 1);
    backtrace_pcinfo(state, pc, take_place, ignore_error, &place);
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

// The callers as the unwinder finds them: the frames above the one at
// `address` (from a fault, the unwinder steps through the signal frame).
void write_callers(std::uintptr_t address, void (*emit)(std::string_view)) {
  Frames frames;
  _Unwind_Backtrace(collect, &frames);
  std::size_t first = 0;
  while (first < frames.count && frames.list[first].ip != address) ++first;
  for (std::size_t i = first + 1; i < frames.count; ++i) {
    if (!emit_caller(frames.list[i], emit)) return;
  }
}

// Reading the line tables and walking the callers takes some 16 KiB of stack
// (more in an instrumented build); with less room than this, the report
// carries the address alone rather than end half-written.
constexpr std::size_t lookup_stack = 64 * 1024;

}  // namespace

void write_backtrace(std::uintptr_t address, bool exact, void (*emit)(std::string_view)) {
  if (platform::stack_room() < lookup_stack) {
    emit(report_frame_line(address, nullptr).view());
    return;
  }
  // Most failures are reported at a point in main, which has no caller to
  // show; nor has a place without source information.
  char name[256];
  SourcePlace here = find_place({address, exact});
  here.function = readable_name(here.function, name);
  emit(report_frame_line(address, &here).view());
  if (here.function.empty() || here.function == "main") return;
  write_callers(address, emit);
}

}  // namespace console
