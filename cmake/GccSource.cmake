# GCC's source tarball, as Debian ships it in gcc-N-source, for the GCC that
# compiles for the target: the Windows build compiles libbacktrace and the
# demangler from it, and takes from it the licence texts of what the GCC
# runtime puts into the programs. mingw-w64's GCC 12 takes /usr/src/gcc-12.
include_guard(GLOBAL)
string(REGEX MATCH "^[0-9]+" _gcc_major "${CMAKE_CXX_COMPILER_VERSION}")
set(FARES_GCC_SOURCE "" CACHE FILEPATH
    "GCC's source tarball (Debian: gcc-${_gcc_major}-source), for the Windows build")
if(NOT FARES_GCC_SOURCE)
  file(GLOB _tarballs /usr/src/gcc-${_gcc_major}/gcc-${_gcc_major}.*.tar.xz)
  if(_tarballs)
    list(GET _tarballs 0 _tarball)
    set_property(CACHE FARES_GCC_SOURCE PROPERTY VALUE "${_tarball}")
  endif()
endif()
if(NOT EXISTS "${FARES_GCC_SOURCE}")
  message(FATAL_ERROR "The sources of GCC ${_gcc_major} not found (Debian: gcc-${_gcc_major}-source), "
                      "which give the Windows build its libbacktrace and the licence texts of the "
                      "GCC runtime in its .zip: install them, or set FARES_GCC_SOURCE to their tarball")
endif()
