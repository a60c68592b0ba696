/* What libbacktrace's configure would find for x86_64-linux-gnu with GCC,
   written out for the build, which compiles libbacktrace and the demangler
   from GCC's sources itself. Its walk of the loaded objects is renamed by the
   build (dl_iterate_phdr=fares_walk_program) to a walk of the program alone:
   the look-up reads the running program's own file and nothing else, never a
   loaded object by the bare name the loader gives it (the vDSO's
   "linux-vdso.so.1" would be opened in the working folder). */
#define HAVE_DL_ITERATE_PHDR 1
#define BACKTRACE_ELF_SIZE 64
#define BACKTRACE_XCOFF_SIZE 64
#define HAVE_ATOMIC_FUNCTIONS 1
#define HAVE_SYNC_FUNCTIONS 1
#define HAVE_GETIPINFO 1
#define HAVE_DECL_STRNLEN 1
#define HAVE_DECL_GETPAGESIZE 1
#define HAVE_FCNTL 1
#define HAVE_LSTAT 1
#define HAVE_READLINK 1
#define HAVE_SYS_MMAN_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_STDINT_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_STRINGS_H 1
#define HAVE_MEMORY_H 1
#define HAVE_SYS_STAT_H 1
#define HAVE_SYS_TYPES_H 1
#define HAVE_UNISTD_H 1
#define HAVE_LIMITS_H 1
#define HAVE_DECL_BASENAME 1
#define STDC_HEADERS 1
#define SIZEOF_CHAR 1
#define SIZEOF_SHORT 2
#define SIZEOF_INT 4
#define SIZEOF_LONG 8
#define SIZEOF_VOID_P 8
