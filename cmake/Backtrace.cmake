# libbacktrace gives the back-trace its function, line and file: as GCC ships
# it on Linux, compiled from GCC's sources for Windows. libiberty's demangler
# turns the names it reads into the names of the source; it works through a
# callback on the stack, without allocating, so it is safe in the fault
# handler. A build without either ships reports that a user reads less well
# (addresses alone, or _ZN7console19amount_pattern_text...): that takes the
# builder's explicit choice, never a package that happens to be missing.
option(FARES_SOURCE_LINES "Function, line and file in the failure report's back-trace (libbacktrace)" ON)
option(FARES_DEMANGLE "Demangled function names in the failure report (libiberty's demangler)" ON)

if(FARES_SOURCE_LINES AND WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/BacktraceFromSource.cmake)
elseif(FARES_SOURCE_LINES)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libbacktrace.a
                  OUTPUT_VARIABLE _bt_lib OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
                  OUTPUT_VARIABLE _bt_inc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${_bt_lib}" OR NOT EXISTS "${_bt_lib}" OR NOT EXISTS "${_bt_inc}/backtrace.h")
    message(FATAL_ERROR "GCC's libbacktrace not found (Debian: libgcc-12-dev, which g++ brings): "
                        "build with GCC, or configure with -DFARES_SOURCE_LINES=OFF for "
                        "failure reports with addresses only")
  endif()
  add_library(libbacktrace STATIC IMPORTED)
  set_target_properties(libbacktrace PROPERTIES IMPORTED_LOCATION "${_bt_lib}")
  set(FARES_BACKTRACE_INCLUDE "${_bt_inc}")
  if(FARES_DEMANGLE)
    find_path(FARES_DEMANGLE_INCLUDE libiberty/demangle.h DOC "The folder that holds libiberty/demangle.h")
    find_library(FARES_IBERTY_LIBRARY NAMES libiberty.a iberty DOC "libiberty, for its demangler")
    if(NOT FARES_DEMANGLE_INCLUDE OR NOT FARES_IBERTY_LIBRARY)
      message(FATAL_ERROR "libiberty's demangler not found: install libiberty-dev, or configure "
                          "with -DFARES_DEMANGLE=OFF for failure reports with mangled function names")
    endif()
  endif()
endif()

# Names are demangled only where there are names.
if(FARES_SOURCE_LINES AND FARES_DEMANGLE)
  set(FARES_DEMANGLED TRUE)
else()
  set(FARES_DEMANGLED FALSE)
endif()
message(STATUS "Back-trace with source lines: ${FARES_SOURCE_LINES}")
message(STATUS "Demangled function names: ${FARES_DEMANGLED}")
