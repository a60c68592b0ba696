# GCC's source tarball, as Debian ships it in gcc-N-source, for the GCC that
# compiles for the target: libbacktrace and the demangler are compiled from
# it. GCC 12, and mingw-w64's GCC 12, take /usr/src/gcc-12.
include_guard(GLOBAL)
string(REGEX MATCH "^[0-9]+" _gcc_major "${CMAKE_CXX_COMPILER_VERSION}")
set(FARES_GCC_SOURCE "" CACHE FILEPATH
    "GCC's source tarball (Debian: gcc-${_gcc_major}-source), for libbacktrace and the demangler")
if(NOT FARES_GCC_SOURCE)
  file(GLOB _tarballs /usr/src/gcc-${_gcc_major}/gcc-${_gcc_major}.*.tar.xz)
  if(_tarballs)
    list(GET _tarballs 0 _tarball)
    set_property(CACHE FARES_GCC_SOURCE PROPERTY VALUE "${_tarball}")
  endif()
endif()
if(NOT EXISTS "${FARES_GCC_SOURCE}")
  set(_way_out ", or configure with -DFARES_SOURCE_LINES=OFF for failure reports with addresses only")
  message(FATAL_ERROR "The sources of GCC ${_gcc_major} not found (Debian: gcc-${_gcc_major}-source), "
                      "from which the failure report's libbacktrace and demangler are compiled: "
                      "install them or set FARES_GCC_SOURCE to their tarball${_way_out}")
endif()

# The parts of the tarball the build reads, extracted once, in one tree:
# libbacktrace and the demangler with the headers they include. The tree is
# made again when the tarball (its path, size or date) or the list changes.
set(_wanted "gcc-*/libbacktrace/*.[ch]" "gcc-*/include/*.h" "gcc-*/include/*.def" "gcc-*/libiberty/cp-demangle.*")
set(_tree "${CMAKE_BINARY_DIR}/gcc-source")
file(TIMESTAMP "${FARES_GCC_SOURCE}" _when UTC)
file(SIZE "${FARES_GCC_SOURCE}" _size)
string(MD5 _stamp "${FARES_GCC_SOURCE} ${_size} ${_when} ${_wanted}")
if(NOT EXISTS "${_tree}/${_stamp}")
  file(REMOVE_RECURSE "${_tree}")
  file(ARCHIVE_EXTRACT INPUT "${FARES_GCC_SOURCE}" DESTINATION "${_tree}" PATTERNS ${_wanted})
  file(TOUCH "${_tree}/${_stamp}")
endif()
file(GLOB FARES_GCC_TREE LIST_DIRECTORIES true "${_tree}/gcc-*")
