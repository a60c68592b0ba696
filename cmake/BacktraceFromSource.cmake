# mingw-w64 ships no libbacktrace and no libiberty for the target: both are
# compiled here from GCC's own sources, as Debian ships them in gcc-12-source,
# with the configuration of cmake/libbacktrace/.
# The sources of the GCC that compiles for the target, so that its runtime and
# the back-trace agree: mingw-w64's GCC 12 takes /usr/src/gcc-12.
string(REGEX MATCH "^[0-9]+" _gcc_major "${CMAKE_CXX_COMPILER_VERSION}")
set(FARES_GCC_SOURCE "" CACHE FILEPATH
    "GCC's source tarball (Debian: gcc-${_gcc_major}-source), for the Windows build's libbacktrace")
if(NOT FARES_GCC_SOURCE)
  file(GLOB _tarballs /usr/src/gcc-${_gcc_major}/gcc-${_gcc_major}.*.tar.xz)
  if(_tarballs)
    list(GET _tarballs 0 _tarball)
    set_property(CACHE FARES_GCC_SOURCE PROPERTY VALUE "${_tarball}")
  endif()
endif()
if(NOT EXISTS "${FARES_GCC_SOURCE}")
  message(FATAL_ERROR "The sources of GCC ${_gcc_major} not found (Debian: gcc-${_gcc_major}-source): "
                      "install them, set FARES_GCC_SOURCE to their tarball, or configure with "
                      "-DFARES_SOURCE_LINES=OFF for failure reports with addresses only")
endif()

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
# The licence notices that a binary distribution carries.
set(FARES_BACKTRACE_LICENSE_SOURCE "${_bt}/backtrace.h")
set(FARES_DEMANGLER_LICENSE_SOURCE "${_gcc}/libiberty/cp-demangle.c")
