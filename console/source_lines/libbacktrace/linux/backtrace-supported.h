/* libbacktrace's capabilities in the Linux build: ELF files with DWARF line
   tables, memory from malloc (alloc.c, whose free() read.c calls), symbols of
   data as well as of functions (ELF has both). */
#define BACKTRACE_SUPPORTED 1
#define BACKTRACE_USES_MALLOC 1
#define BACKTRACE_SUPPORTS_THREADS 1
#define BACKTRACE_SUPPORTS_DATA 1
