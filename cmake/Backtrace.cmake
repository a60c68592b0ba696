# libbacktrace gives the back-trace its function, line and file, and
# libiberty's demangler turns the names it reads into the names of the source;
# both are compiled from GCC's sources (cmake/BacktraceFromSource.cmake). The
# demangler works through a callback on the stack, without allocating, so it
# is safe in the fault handler. A build without either ships reports that a
# user reads less well (addresses alone, or _ZN7console19amount_pattern_text...):
# that takes the builder's explicit choice, never a package that happens to be
# missing.
option(FARES_SOURCE_LINES "Function, line and file in the failure report's back-trace (libbacktrace)" ON)
option(FARES_DEMANGLE "Demangled function names in the failure report (libiberty's demangler)" ON)

if(FARES_SOURCE_LINES)
  include(${CMAKE_CURRENT_LIST_DIR}/BacktraceFromSource.cmake)
  if(NOT WIN32)
    # The look-up reads the program's own file alone, which gives it the
    # addresses the program was linked at: a position-independent program,
    # loaded elsewhere, would be reported without lines. (A static program is
    # linked at fixed addresses anyway.)
    target_link_options(fares_options INTERFACE -no-pie)
  endif()
endif()

# Names are demangled only where there are names.
if(FARES_SOURCE_LINES AND FARES_DEMANGLE)
  set(FARES_REPORT_NAMES_DEMANGLED TRUE)
else()
  set(FARES_REPORT_NAMES_DEMANGLED FALSE)
endif()
message(STATUS "Back-trace with source lines: ${FARES_SOURCE_LINES}")
message(STATUS "Demangled function names: ${FARES_REPORT_NAMES_DEMANGLED}")
