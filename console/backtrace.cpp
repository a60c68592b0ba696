#include "console/backtrace.hpp"

#include <unwind.h>

#include <algorithm>

#include "console/frame_record.hpp"
#include "console/platform.hpp"
#include "console/source_lines/source_lines.hpp"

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

// The frames' names, one per frame a report can show.
source_lines::Name names[max_frames];

// A return address is the instruction after the call: the call's line is the
// one before it. The look-up takes the address as the program's file has it.
Frame frame_at(const Walk& walk, std::size_t index) {
  const std::uintptr_t pc = walk.address - platform::loaded_image().bias -
                            (walk.kind == AddressKind::return_address ? 1 : 0);
  return {walk.address, source_lines::find(pc, names[index])};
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

// The frames at `address` and its callers, looked up where the look-up runs.
std::size_t look_up(std::uintptr_t address, AddressKind kind, std::span<Frame> frames) {
  frames[0] = frame_at({address, kind}, 0);
  // Most failures are reported at a point in main, which has no caller to
  // show; nor has a place without source information.
  const std::string_view function = frames[0].place.function;
  if (function.empty() || function == "main") return 1;
  return add_callers(address, frames, 1);
}

// What the look-up is asked, and where its frames come back. The look-up
// reads a file that a parent may have put in the program's place: whatever
// its bytes make libbacktrace do, it does it in a copy of the process
// (platform::run_apart), and the report gets the frames it hands back, or
// none.
struct Asked {
  std::uintptr_t address;
  AddressKind kind;
  std::size_t most;
} asked;
char record[frame_record_size(max_frames)];
FrameTexts texts[max_frames];

std::size_t look_up_apart(char* out, std::size_t size) {
  Frame found[max_frames];
  const std::size_t count = look_up(asked.address, asked.kind, {found, asked.most});
  return encode_frames({found, count}, {out, size});
}

}  // namespace

std::size_t find_frames(std::uintptr_t address, AddressKind kind, std::span<Frame> frames) {
  if (frames.empty()) return 0;
  frames = frames.first(std::min(frames.size(), max_frames));
  asked = {address, kind, frames.size()};
  const std::size_t got = platform::run_apart(look_up_apart, record, sizeof record);
  const std::size_t count = decode_frames({record, got}, frames, texts);
  if (count != 0 && frames[0].address == address) return count;
  frames[0] = {address, {{}, 0, {}}};
  return 1;
}

}  // namespace console
