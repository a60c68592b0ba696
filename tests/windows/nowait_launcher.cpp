// Starts a program with its standard input and output on pipes in no-wait
// mode, as a Windows parent may leave them: the output pipe full when the
// program starts, the input empty for a while. The program must wait for
// room and for bytes as on any other pipe, and give its usual dialogue.
//   nowait_launcher PROGRAM INPUT EXPECTED_OUTPUT   (\n and \r as escapes)
// Exit status 0 when the program ended with status 0 and wrote exactly the
// expected output.
#include <windows.h>

#include <cstdio>
#include <string>

#include "launcher.hpp"

namespace {

bool no_wait(HANDLE pipe) {
  DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  return SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr) != 0;
}

// Fills a no-wait pipe until it takes no more; returns how many bytes it took.
std::size_t fill(HANDLE pipe) {
  const char bytes[512] = {};
  std::size_t total = 0;
  for (DWORD written = 1; written != 0 && total < (std::size_t{1} << 24);) {
    if (!WriteFile(pipe, bytes, sizeof bytes, &written, nullptr)) break;
    total += written;
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: nowait_launcher PROGRAM INPUT EXPECTED_OUTPUT\n");
    return 2;
  }
  const std::string input = launcher::unescape(argv[2]);
  const std::string expected = launcher::unescape(argv[3]);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE in_read, in_write, out_read, out_write;
  if (!CreatePipe(&in_read, &in_write, &inherit, 0) ||
      !CreatePipe(&out_read, &out_write, &inherit, 0)) {
    std::fprintf(stderr, "no pipes\n");
    return 2;
  }
  SetHandleInformation(in_write, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  if (!no_wait(in_read) || !no_wait(out_write)) {
    std::fprintf(stderr, "no no-wait mode: %lu\n", GetLastError());
    return 2;
  }
  const std::size_t filled = fill(out_write);

  PROCESS_INFORMATION child{};
  if (!launcher::start(argv[1], in_read, out_write, GetStdHandle(STD_ERROR_HANDLE), child))
    return 2;
  CloseHandle(in_read);
  CloseHandle(out_write);

  // The program meets a full output pipe, then, once it is emptied, an empty
  // input pipe; only then do its entries come.
  Sleep(500);
  std::string discarded;
  launcher::read_bytes(out_read, filled, discarded);
  Sleep(500);
  DWORD written = 0;
  for (std::size_t done = 0; done < input.size(); done += written) {
    if (!WriteFile(in_write, input.data() + done, static_cast<DWORD>(input.size() - done), &written,
                   nullptr)) {
      break;
    }
    if (written == 0) Sleep(10);
  }
  CloseHandle(in_write);
  std::string out;
  launcher::read_bytes(out_read, std::string::npos, out);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(child.hProcess, &status);
  if (status != 0 || out != expected) {
    std::printf("status %lu, output:\n%s\n", status, out.c_str());
    return 1;
  }
  std::printf("waited on both no-wait pipes: status 0, the whole dialogue\n");
  return 0;
}
