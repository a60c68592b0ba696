/* Whole-process benchmark: runs each candidate with its standard input from a
 * file and its output to /dev/null, interleaved round after round, and prints
 * the median wall time and the median peak resident size (from wait4), with
 * their ratios to the first candidate. Small and static on purpose: a spawned
 * child's peak resident size starts from its parent's. An INPUT written
 * |FILE is given through a pipe, written by `cat FILE`; the time is then
 * that of both processes, the peak the program's.
 *
 *   process_bench ROUNDS NAME=INPUT=PROGRAM...
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MAX_CANDIDATES 16
#define MAX_ROUNDS 4000

extern char** environ;

static double wall_us[MAX_CANDIDATES][MAX_ROUNDS];
static double peak_kib[MAX_CANDIDATES][MAX_ROUNDS];

static int compare(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static double median(double* values, int n) {
  qsort(values, (size_t)n, sizeof *values, compare);
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

static double now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

static pid_t spawn(const char* program, int in_fd, const char* in_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in_path != NULL) {
    posix_spawn_file_actions_addopen(&actions, 0, in_path, O_RDONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, in_fd, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {(char*)program, NULL};
  pid_t pid;
  const int failed = posix_spawn(&pid, program, &actions, NULL, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

/* cat FILE with its output on a new pipe; the pipe's reading end, or -1. */
static int spawn_writer(const char* file, pid_t* writer) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, file, O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  char* argv[] = {"cat", NULL};
  const int failed = posix_spawn(writer, "/bin/cat", &actions, NULL, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (failed) {
    close(fds[0]);
    return -1;
  }
  return fds[0];
}

static int run_once(const char* input, const char* program, double* wall, double* peak) {
  const double start = now_us();
  pid_t writer = -1;
  int in_fd = -1;
  if (input[0] == '|' && (in_fd = spawn_writer(input + 1, &writer)) < 0) return -1;
  const pid_t pid = spawn(program, in_fd, in_fd < 0 ? input : NULL);
  if (in_fd >= 0) close(in_fd);
  if (pid < 0) return -1;
  int status = 0;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  if (writer > 0) waitpid(writer, NULL, 0);
  *wall = now_us() - start;
  *peak = (double)usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: process_bench ROUNDS NAME=INPUT=PROGRAM...\n");
    return 2;
  }
  int rounds = atoi(argv[1]);
  if (rounds > MAX_ROUNDS) rounds = MAX_ROUNDS;
  const int count = argc - 2 < MAX_CANDIDATES ? argc - 2 : MAX_CANDIDATES;
  char* name[MAX_CANDIDATES];
  char* input[MAX_CANDIDATES];
  char* program[MAX_CANDIDATES];
  int status[MAX_CANDIDATES];
  for (int c = 0; c < count; ++c) {
    name[c] = argv[c + 2];
    input[c] = strchr(name[c], '=');
    if (input[c] == NULL || (program[c] = strchr(input[c] + 1, '=')) == NULL) return 2;
    *input[c]++ = '\0';
    *program[c]++ = '\0';
  }
  for (int r = 0; r < rounds; ++r) {
    for (int c = 0; c < count; ++c) {
      status[c] = run_once(input[c], program[c], &wall_us[c][r], &peak_kib[c][r]);
    }
  }
  double floor_wall = 0, floor_peak = 0;
  printf("| %-22s | %12s | %9s | %14s | %9s | %6s |\n", "program", "median us", "ratio", "peak KiB",
         "ratio", "status");
  printf("|%s|%s|%s|%s|%s|%s|\n", "------------------------", "--------------", "-----------",
         "----------------", "-----------", "--------");
  for (int c = 0; c < count; ++c) {
    const double w = median(wall_us[c], rounds), p = median(peak_kib[c], rounds);
    if (c == 0) floor_wall = w, floor_peak = p;
    printf("| %-22s | %12.1f | %9.3f | %14.0f | %9.3f | %6d |\n", name[c], w, w / floor_wall, p,
           p / floor_peak, status[c]);
  }
  return 0;
}
