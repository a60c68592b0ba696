// Starts a program with no standard input handle at all (a null hStdInput),
// as a Windows parent may, its output and error on pipes. Its first entry
// must fail as a read of an invalid handle: the report, exit status 217.
//   no_input_launcher PROGRAM EXPECTED_OUTPUT   (\n and \r as escapes)
// Exit status 0 when the program wrote exactly the expected output, a report
// of "EInOutError: Invalid file handle" and ended with status 217.
#include <windows.h>

#include <cstdio>
#include <string>

#include "launcher.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: no_input_launcher PROGRAM EXPECTED_OUTPUT\n");
    return 2;
  }
  const std::string expected = launcher::unescape(argv[2]);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out_read, out_write, err_read, err_write;
  if (!CreatePipe(&out_read, &out_write, &inherit, 0) ||
      !CreatePipe(&err_read, &err_write, &inherit, 0)) {
    std::fprintf(stderr, "no pipes\n");
    return 2;
  }
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);

  PROCESS_INFORMATION child{};
  if (!launcher::start(argv[1], nullptr, out_write, err_write, child)) return 2;
  CloseHandle(out_write);
  CloseHandle(err_write);
  // A report is a few hundred bytes: the error pipe cannot fill while the
  // output is read to its end.
  std::string out, err;
  launcher::read_bytes(out_read, std::string::npos, out);
  launcher::read_bytes(err_read, std::string::npos, err);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(child.hProcess, &status);
  const bool report = err.rfind("An unhandled exception occurred at $", 0) == 0 &&
                      err.find(":\r\nEInOutError: Invalid file handle\r\n") != std::string::npos;
  if (status != 217 || out != expected || !report) {
    std::printf("status %lu, output:\n%s\nerror:\n%s\n", status, out.c_str(), err.c_str());
    return 1;
  }
  std::printf("no standard input handle: the report of an invalid handle, status 217\n");
  return 0;
}
