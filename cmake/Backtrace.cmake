# libbacktrace gives the back-trace its function, line and file: as GCC ships
# it on Linux, compiled from GCC's sources for Windows. Without it the
# back-trace lines carry the address only.
set(FARES_BACKTRACE FALSE)
set(FARES_DEMANGLE FALSE)
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(${CMAKE_CURRENT_LIST_DIR}/BacktraceFromSource.cmake)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libbacktrace.a
                  OUTPUT_VARIABLE _bt_lib OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
                  OUTPUT_VARIABLE _bt_inc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${_bt_lib}" AND EXISTS "${_bt_lib}" AND EXISTS "${_bt_inc}/backtrace.h")
    add_library(libbacktrace STATIC IMPORTED)
    set_target_properties(libbacktrace PROPERTIES IMPORTED_LOCATION "${_bt_lib}")
    set(FARES_BACKTRACE_INCLUDE "${_bt_inc}")
    set(FARES_BACKTRACE TRUE)
  endif()
endif()
message(STATUS "Back-trace with source lines: ${FARES_BACKTRACE}")

# libiberty's demangler works through a callback on the stack, without
# allocating, so it is safe in the fault handler; without it names stay mangled.
if(FARES_BACKTRACE AND NOT WIN32)
  find_path(FARES_DEMANGLE_INCLUDE libiberty/demangle.h)
  find_library(FARES_IBERTY_LIBRARY NAMES libiberty.a iberty)
  if(FARES_DEMANGLE_INCLUDE AND FARES_IBERTY_LIBRARY)
    set(FARES_DEMANGLE TRUE)
  endif()
endif()
message(STATUS "Demangled function names: ${FARES_DEMANGLE}")
