// The look-up through libbacktrace, over the program's own file, and the
// names it reads made readable by libiberty's demangler, which works through
// a callback on the stack, without allocating.
#include <backtrace.h>

#include "console/source_lines/program_file.hpp"
#include "console/source_lines/source_lines.hpp"

#ifdef FARES_HAVE_DEMANGLE
#define HAVE_DECL_BASENAME 1  // string.h already declares it
#include <libiberty/demangle.h>
#endif

namespace console::source_lines {
namespace {

void ignore_error(void*, const char*, int) {}

// Keeps the outermost function at the address: for code inlined into main, the
// line is the one in main.
int take_place(void* data, std::uintptr_t, const char* file, int line, const char* function) {
  auto& place = *static_cast<SourcePlace*>(data);
  if (file != nullptr && function != nullptr) place = {function, line, file};
  return 0;
}

// The function name as written in the source (without parameters), kept in
// `out`.
std::string_view readable_name(std::string_view name, Name& out) {
  out = Name{};
#ifdef FARES_HAVE_DEMANGLE
  const auto append = [](const char* piece, std::size_t length, void* data) {
    static_cast<Name*>(data)->append({piece, length});
  };
  if (name.substr(0, 2) == "_Z" && name.size() < 256) {
    Name mangled;
    mangled.append(name).push_back('\0');
    if (cplus_demangle_v3_callback(mangled.view().data(), 0, append, &out) != 0) return out.view();
  }
#endif
  return name;
}

}  // namespace

// The state is made, and the file opened and read, at the first failure only.
SourcePlace find(std::uintptr_t address, Name& name) {
  static backtrace_state* const state = [] {
    const char* file = program_file_name();
    return file == nullptr ? nullptr : backtrace_create_state(file, 0, ignore_error, nullptr);
  }();
  SourcePlace place{{}, 0, {}};
  if (state != nullptr) backtrace_pcinfo(state, address, take_place, ignore_error, &place);
  place.function = readable_name(place.function, name);
  return place;
}

}  // namespace console::source_lines
