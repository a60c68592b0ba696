// The one way a run ends abnormally: the report of the failure on standard
// error, then the text the interrupted output operation had produced on
// standard output, then exit status 217. The dialogue is its only caller.
#pragma once

#include <string_view>

#include "console/failure_report.hpp"

namespace console {

[[noreturn]] void stop_with_report(const Failure& failure, std::string_view pending);

}  // namespace console
