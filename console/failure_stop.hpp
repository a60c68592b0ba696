// The one way a run ends abnormally: the report of the failure on standard
// error, then the text the interrupted output operation had produced on
// standard output, then exit status 217. The dialogue is its only caller: for
// an invalid entry, a failed read or write, and a floating-point fault.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/failure.hpp"
#include "console/failure_report.hpp"

namespace console {

// `address` is the failing step's: the return address of its call, or the
// faulting instruction, as `address_kind` says.
[[noreturn]] void stop_with_failure(Failure failure, std::uintptr_t address,
                                    AddressKind address_kind, std::string_view pending);

}  // namespace console
