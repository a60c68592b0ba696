#include "console/backtrace.hpp"

#include <unwind.h>

#include <algorithm>

#include "console/bounded_text.hpp"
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

struct Walk {
  std::uintptr_t address;
  AddressKind kind;
};

struct Walks {
  Walk list[64];
  std::size_t count = 0;
};

_Unwind_Reason_Code collect(_Unwind_Context* context, void* data) {
  auto& walks = *static_cast<Walks*>(data);
  int before_instruction = 0;
  const std::uintptr_t ip = _Unwind_GetIPInfo(context, &before_instruction);
  if (walks.count == std::size(walks.list)) return _URC_END_OF_STACK;
  walks.list[walks.count++] = {ip, before_instruction != 0 ? AddressKind::faulting_instruction
                                                           : AddressKind::return_address};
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

// Source place at the address, or an empty function name. The state is made
// on the first failure only.
SourcePlace find_place(const Walk& walk) {
  static backtrace_state* state =
      backtrace_create_state(platform::program_file(), 0, ignore_error, nullptr);
  SourcePlace place{{}, 0, {}};
  if (state != nullptr) {
    // A return address is the instruction after the call: the call's line is
    // the one before it.
    const std::uintptr_t pc =
        platform::file_address(walk.address) - (walk.kind == AddressKind::return_address ? 1 : 0);
    backtrace_pcinfo(state, pc, take_place, ignore_error, &place);
  }
  return place;
}

#else

SourcePlace find_place(const Walk&) {
  return {{}, 0, {}};
}

#endif

using Name = BoundedText<256>;

// The function name as written in the source (without parameters), kept in
// `out`.
std::string_view readable_name(std::string_view name, Name& out) {
#ifdef FARES_HAVE_DEMANGLE
  const auto append = [](const char* piece, std::size_t length, void* data) {
    static_cast<Name*>(data)->append({piece, length});
  };
  if (name.substr(0, 2) == "_Z" && name.size() < 256) {
    Name mangled;
    mangled.append(name).push_back('\0');
    if (cplus_demangle_v3_callback(mangled.view().data(), 0, append, &out) != 0) return out.view();
  }
#else
  (void)out;
#endif
  return name;
}

// The frames' names, one per frame a report can show.
Name names[max_frames];

Frame frame_at(const Walk& walk, std::size_t index) {
  SourcePlace place = find_place(walk);
  names[index] = Name{};
  place.function = readable_name(place.function, names[index]);
  return {walk.address, place};
}

// The callers as the unwinder finds them, above the frame at `address` (from
// a fault, the unwinder steps through the signal frame), out to main; a frame
// without source information ends the walk, and gets no line.
std::size_t add_callers(std::uintptr_t address, std::span<Frame> frames, std::size_t count) {
  Walks walks;
  _Unwind_Backtrace(collect, &walks);
  std::size_t first = 0;
  while (first < walks.count && walks.list[first].address != address) ++first;
  for (std::size_t i = first + 1; i < walks.count && count < frames.size(); ++i) {
    const Frame frame = frame_at(walks.list[i], count);
    if (frame.place.function.empty()) break;
    frames[count++] = frame;
    if (frame.place.function == "main") break;
  }
  return count;
}

}  // namespace

std::size_t find_frames(std::uintptr_t address, AddressKind kind, std::span<Frame> frames) {
  if (frames.empty()) return 0;
  frames = frames.first(std::min(frames.size(), max_frames));
  frames[0] = frame_at({address, kind}, 0);
  // Most failures are reported at a point in main, which has no caller to
  // show; nor has a place without source information.
  const std::string_view function = frames[0].place.function;
  if (function.empty() || function == "main") return 1;
  return add_callers(address, frames, 1);
}

}  // namespace console
