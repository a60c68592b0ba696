# Floating point is part of the programs' contract: no contraction into fused
# multiply-adds, traps honoured (comparisons with a NaN must stay signalling),
# nothing that lets -march or the optimiser change a result.
add_compile_options(
  -Wall -Wextra -Wpedantic
  -ffp-contract=off
  -ftrapping-math
  -fno-fast-math
  # Source paths in the debug information are relative to the project, so the
  # back-trace names rental/dayfare.cpp and builds are reproducible.
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
  -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/
)
# A fault's callers are found by their frame pointers: no unwinding tables to
# sort at the failure. (64-bit Windows unwinds from its own tables.)
if(NOT WIN32)
  add_compile_options(-fno-omit-frame-pointer)
endif()
# Line tables and function names are all the back-trace needs; the smaller
# debug information halves the time of a failure report.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

option(FARES_STRIP "Strip the symbol table of the static programs (the debug information stays)" ON)
# What a normal run reaches, listed by bench/make-symbol-order.sh; lld lays it
# out first. Empty: the default link order.
set(FARES_SYMBOL_ORDER "${CMAKE_SOURCE_DIR}/cmake/symbol-order.txt"
    CACHE FILEPATH "Symbols to place first in the static programs (needs ld.lld)")
find_program(FARES_LLD NAMES ld.lld)

# Programs link the console dialogue and nothing else; a static link spares the
# dynamic loader's work at every start.
function(fares_program name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE console_dialogue)
  if(FARES_STATIC)
    # Unused sections of the static libraries are dropped.
    target_link_options(${name} PRIVATE -static -Wl,--gc-sections)
    if(NOT WIN32 AND FARES_LLD AND FARES_SYMBOL_ORDER)
      # The kernel maps the image in windows around each page a run touches,
      # and a static C library spreads its start-up code over all of it: with
      # what a run reaches side by side, the resident size falls from the whole
      # image to about that of a minimal C program. A symbol missing from this
      # build is no error: the list only orders.
      target_link_options(${name} PRIVATE -fuse-ld=lld
                          "LINKER:--symbol-ordering-file=${FARES_SYMBOL_ORDER}"
                          "LINKER:--no-warn-symbol-ordering")
      set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${FARES_SYMBOL_ORDER}")
    endif()
    if(NOT WIN32 AND CMAKE_STRIP AND FARES_STRIP)
      # The symbol table goes, the debug information stays: the back-trace
      # reads names and lines from the latter, and would otherwise first sort
      # the former, which made a failure report cost three normal runs.
      add_custom_command(TARGET ${name} POST_BUILD
                         COMMAND ${CMAKE_STRIP} --strip-all --keep-section=.debug_* $<TARGET_FILE:${name}>
                         VERBATIM)
    endif()
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()
