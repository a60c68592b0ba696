# mingw-w64 ships no libbacktrace and no libiberty for the target: both are
# compiled here from GCC's own sources, as Debian ships them in gcc-12-source,
# with the configuration of cmake/libbacktrace/.
include(${CMAKE_CURRENT_LIST_DIR}/GccSource.cmake)

# Only the parts needed, once per tarball.
set(_tree "${CMAKE_BINARY_DIR}/gcc-source")
file(SHA256 "${FARES_GCC_SOURCE}" _hash)
if(NOT EXISTS "${_tree}/${_hash}")
  file(REMOVE_RECURSE "${_tree}")
  file(ARCHIVE_EXTRACT INPUT "${FARES_GCC_SOURCE}" DESTINATION "${_tree}"
       PATTERNS "gcc-*/libbacktrace/*.[ch]" "gcc-*/include/*.h" "gcc-*/include/*.def" "gcc-*/libiberty/cp-demangle.*")
  file(TOUCH "${_tree}/${_hash}")
endif()
file(GLOB _gcc LIST_DIRECTORIES true "${_tree}/gcc-*")
set(_bt "${_gcc}/libbacktrace")

add_library(libbacktrace STATIC
  ${_bt}/atomic.c ${_bt}/backtrace.c ${_bt}/dwarf.c ${_bt}/fileline.c ${_bt}/pecoff.c
  ${_bt}/posix.c ${_bt}/print.c ${_bt}/simple.c ${_bt}/sort.c ${_bt}/state.c
  ${_bt}/alloc.c ${_bt}/read.c
  ${_gcc}/libiberty/cp-demangle.c)
target_include_directories(libbacktrace PRIVATE ${PROJECT_SOURCE_DIR}/cmake/libbacktrace ${_bt}
                                                ${_gcc}/include)
target_compile_definitions(libbacktrace PRIVATE HAVE_CONFIG_H _GNU_SOURCE)
# Their own code, their own warnings: none of the project's options.
target_compile_options(libbacktrace PRIVATE -w -O2 -g0
                       -ffile-prefix-map=${_gcc}/=gcc/ -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)

# The headers as the dialogue includes them: <backtrace.h>, <libiberty/demangle.h>.
set(_inc "${CMAKE_BINARY_DIR}/gcc-include")
configure_file(${_bt}/backtrace.h ${_inc}/backtrace.h COPYONLY)
foreach(header backtrace-supported.h gstdint.h)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/libbacktrace/${header} ${_inc}/${header} COPYONLY)
endforeach()
foreach(header demangle.h libiberty.h ansidecl.h)
  configure_file(${_gcc}/include/${header} ${_inc}/libiberty/${header} COPYONLY)
endforeach()
set(FARES_BACKTRACE_INCLUDE "${_inc}")
# The demangler is compiled into the same library.
set(FARES_DEMANGLE_INCLUDE "${_inc}")
