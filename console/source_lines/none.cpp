// A build without source lines: every address is reported alone.
#include "console/source_lines/source_lines.hpp"

namespace console::source_lines {

SourcePlace find(std::uintptr_t, Name&) {
  return {{}, 0, {}};
}

}  // namespace console::source_lines
