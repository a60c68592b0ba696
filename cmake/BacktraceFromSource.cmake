# libbacktrace and the demangler compiled from GCC's own sources, as Debian
# ships them in gcc-N-source, with the configuration of
# cmake/libbacktrace/<platform>/: mingw-w64 ships neither for the target, and
# on Linux the configuration GCC's own copy was built with would have the
# look-up open every loaded object by the name the loader gives it (see
# cmake/libbacktrace/linux/config.h).
include(${CMAKE_CURRENT_LIST_DIR}/GccSource.cmake)

set(_gcc "${FARES_GCC_TREE}")
set(_bt "${_gcc}/libbacktrace")

if(WIN32)
  set(_platform windows)
  # PE/COFF images, read into memory from malloc.
  set(_format ${_bt}/pecoff.c ${_bt}/alloc.c ${_bt}/read.c)
else()
  set(_platform linux)
  # ELF files, mapped with mmap: nothing of it calls malloc, so it may run in
  # the fault handler.
  set(_format ${_bt}/elf.c ${_bt}/mmap.c ${_bt}/mmapio.c)
endif()
set(_config ${PROJECT_SOURCE_DIR}/cmake/libbacktrace/${_platform})

add_library(libbacktrace STATIC
  ${_bt}/atomic.c ${_bt}/backtrace.c ${_bt}/dwarf.c ${_bt}/fileline.c ${_bt}/posix.c
  ${_bt}/print.c ${_bt}/simple.c ${_bt}/sort.c ${_bt}/state.c ${_format}
  ${_gcc}/libiberty/cp-demangle.c)
target_include_directories(libbacktrace PRIVATE ${_config} ${PROJECT_SOURCE_DIR}/cmake/libbacktrace
                                                ${_bt} ${_gcc}/include)
target_compile_definitions(libbacktrace PRIVATE HAVE_CONFIG_H _GNU_SOURCE)
if(WIN32)
  # Its one open() of a file, the program's own, goes to the platform layer,
  # which opens it by its UTF-16 path: the C library's open() would spell the
  # name in the ANSI code page.
  set_source_files_properties(${_bt}/posix.c PROPERTIES COMPILE_DEFINITIONS open=fares_open_program_file)
endif()
# Their own code, their own warnings: none of the project's options.
target_compile_options(libbacktrace PRIVATE -w -O2 -g0
                       -ffile-prefix-map=${_gcc}/=gcc/ -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)

# The headers as the dialogue includes them: <backtrace.h>, <libiberty/demangle.h>.
set(_inc "${CMAKE_BINARY_DIR}/gcc-include")
configure_file(${_bt}/backtrace.h ${_inc}/backtrace.h COPYONLY)
configure_file(${_config}/backtrace-supported.h ${_inc}/backtrace-supported.h COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/libbacktrace/gstdint.h ${_inc}/gstdint.h COPYONLY)
foreach(header demangle.h libiberty.h ansidecl.h)
  configure_file(${_gcc}/include/${header} ${_inc}/libiberty/${header} COPYONLY)
endforeach()
set(FARES_BACKTRACE_INCLUDE "${_inc}")
# The demangler is compiled into the same library.
set(FARES_DEMANGLE_INCLUDE "${_inc}")
