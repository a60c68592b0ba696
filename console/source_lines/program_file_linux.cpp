// The program's own file on Linux: the kernel's name of the running program,
// never a path the working folder, PATH or the environment decides; opened
// without blocking, and kept only when it is a regular file whose program
// headers are those the loader mapped of it.
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/platform.hpp"
#include "console/source_lines/elf_header.hpp"
#include "console/source_lines/program_file.hpp"

namespace console::source_lines {
namespace {

constexpr const char* own_name = "/proc/self/exe";

// `size` bytes at `at`, which must lie within the file's `file_size`.
bool read_at(int descriptor, unsigned char* out, std::uint64_t size, std::uint64_t at,
             std::uint64_t file_size) {
  if (at > file_size || size > file_size - at) return false;
  std::uint64_t done = 0;
  while (done < size) {
    const ssize_t n = pread(descriptor, out + done, size - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::uint64_t>(n);
  }
  return true;
}

bool is_running_program(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > max_program_file) return false;
  unsigned char header[elf_header_size];
  if (!read_at(descriptor, header, sizeof header, 0, size)) return false;
  const auto table = program_header_table(header);
  const auto loaded = platform::loaded_image().headers;
  if (!table || table->size != loaded.size()) return false;
  // Off the report's stack, whose room was measured without it.
  static unsigned char headers[max_program_headers * program_header_size];
  return read_at(descriptor, headers, table->size, table->offset, size) &&
         std::memcmp(headers, loaded.data(), loaded.size()) == 0;
}

}  // namespace

const char* program_file_name() {
  return own_name;
}

}  // namespace console::source_lines

// O_NONBLOCK: a FIFO or a device put in the file's place is opened at once,
// then refused; it never holds the report.
extern "C" int fares_open_program_file(const char* name, int, ...) {
  using namespace console::source_lines;
  if (std::strcmp(name, own_name) == 0) {
    const int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor >= 0 && is_running_program(descriptor)) return descriptor;
    if (descriptor >= 0) close(descriptor);
  }
  errno = ENOENT;
  return -1;
}

// libbacktrace's walk of the loaded objects, renamed to this by its build,
// for a position-independent program, whose file it has opened: the program
// alone, by no name (the loader's name for it), and at the addresses its file
// gives it, which are those the look-up is given.
extern "C" int fares_walk_program(int (*take)(dl_phdr_info*, std::size_t, void*), void* data) {
  const auto headers = console::platform::loaded_image().headers;
  dl_phdr_info program{};
  program.dlpi_addr = 0;
  program.dlpi_name = "";
  program.dlpi_phdr = reinterpret_cast<const ElfW(Phdr)*>(headers.data());
  program.dlpi_phnum = static_cast<ElfW(Half)>(headers.size() / sizeof(ElfW(Phdr)));
  return take(&program, sizeof program, data);
}
