// How much stack the failure report takes, and where the program's stack ends.
// Reading the line tables and walking the callers takes some 16 KiB (more in
// an instrumented build), a dialogue far less:
//
//   raised_stack_limit(16 KiB soft, unlimited hard) -> 1 MiB
//   raised_stack_limit(16 KiB soft, 16 KiB hard)    -> 16 KiB (as far as allowed)
//   raised_stack_limit(8 MiB soft, ...)             -> 8 MiB (left as it is)
//   room_for_lookup(40 KiB) -> false: the report carries the address alone
//
// The main stack's top is the end of the page that holds the program's file
// name, the last thing the system puts on it; the stack may grow down from
// there as far as its limit:
//
//   stack_floor(0x7ffd1234 (end of the name), 4096, 16 KiB) -> 0x7ffd2000 - 0x4000
#pragma once

#include <cstddef>
#include <cstdint>

namespace console {

inline constexpr std::uint64_t report_stack = std::uint64_t{1} << 20;
inline constexpr std::size_t lookup_stack = 64 * 1024;

constexpr std::uint64_t raised_stack_limit(std::uint64_t soft, std::uint64_t hard) {
  if (soft >= report_stack) return soft;
  return hard < report_stack ? hard : report_stack;
}

constexpr bool room_for_lookup(std::size_t room) {
  return room >= lookup_stack;
}

// The lowest address the main stack can reach; 0 when the limit reaches
// below the whole address range (unlimited).
constexpr std::uintptr_t stack_floor(std::uintptr_t name_end, std::uintptr_t page,
                                     std::uint64_t limit) {
  const std::uintptr_t top = (name_end + page - 1) / page * page;
  return limit >= top ? 0 : top - static_cast<std::uintptr_t>(limit);
}

// Bytes between the caller's frame and the floor: 0 below it.
constexpr std::size_t room_above(std::uintptr_t here, std::uintptr_t floor) {
  return here > floor ? static_cast<std::size_t>(here - floor) : 0;
}

}  // namespace console
