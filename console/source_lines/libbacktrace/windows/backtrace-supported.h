/* libbacktrace's capabilities in the Windows build: PE/COFF images with
   DWARF line tables, memory from malloc, no data symbols. */
#define BACKTRACE_SUPPORTED 1
#define BACKTRACE_USES_MALLOC 1
#define BACKTRACE_SUPPORTS_THREADS 1
#define BACKTRACE_SUPPORTS_DATA 0
