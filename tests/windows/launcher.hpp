// What the Windows launchers share: their arguments' escapes, the reading of
// a pipe, and the start of the program with the standard handles they chose.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace launcher {

// "\n" and "\r" in an argument as the bytes they name.
inline std::string unescape(const char* text) {
  std::string bytes;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '\\' && (p[1] == 'n' || p[1] == 'r')) {
      bytes += p[1] == 'n' ? '\n' : '\r';
      ++p;
    } else {
      bytes += *p;
    }
  }
  return bytes;
}

// Reads `count` bytes, or to the end, into `out`.
inline void read_bytes(HANDLE pipe, std::size_t count, std::string& out) {
  char buffer[4096];
  while (count > 0) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(count < sizeof buffer ? count : sizeof buffer);
    if (!ReadFile(pipe, buffer, want, &got, nullptr) || got == 0) return;
    out.append(buffer, got);
    count -= got;
  }
}

// Starts `program` with these standard handles (any of them null), which it
// inherits; false, said on standard error, when it cannot be started.
inline bool start(const char* program, HANDLE input, HANDLE output, HANDLE error,
                  PROCESS_INFORMATION& child) {
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = input;
  start.hStdOutput = output;
  start.hStdError = error;
  std::string command = std::string("\"") + program + "\"";
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                     &child)) {
    return true;
  }
  std::fprintf(stderr, "cannot start %s: %lu\n", program, GetLastError());
  return false;
}

}  // namespace launcher
