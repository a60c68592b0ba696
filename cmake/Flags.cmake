# The project's own compile and link options, carried by one target that every
# target of ours links; GoogleTest and the benchmark library keep their own.
add_library(fares_options INTERFACE)
target_compile_features(fares_options INTERFACE cxx_std_20)

# Built as distributions build their programs (dpkg-buildflags with
# hardening=+all, as far as it applies to a static program):
# position-independent, so loaded at a random address; relocations read-only
# and bound at start; the stack protector, stack-clash protection, fortified
# calls of the C library, control-flow protection. None of it changes a
# floating-point result. Every object the Linux programs link has them,
# libbacktrace's included.
add_library(fares_hardening INTERFACE)
if(NOT WIN32)
  target_compile_options(fares_hardening INTERFACE
    -fPIE -fstack-protector-strong -fstack-clash-protection -fcf-protection
    -Wformat -Werror=format-security
    # Fortified calls need the optimiser.
    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  target_link_options(fares_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
target_link_libraries(fares_options INTERFACE fares_hardening)
if(WIN32)
  # The base every Windows program is linked at (mingw-w64's own for 64-bit
  # programs), set here so that the platform layer knows it: the system loads
  # a program elsewhere, and the loader rewrites the base in the headers in
  # memory.
  set(FARES_IMAGE_BASE 0x140000000)
  target_link_options(fares_options INTERFACE LINKER:--image-base=${FARES_IMAGE_BASE})
endif()
# What the tests' own targets add to them.
add_library(fares_test_options INTERFACE)
target_link_libraries(fares_test_options INTERFACE fares_options)
# Floating point is part of the programs' contract: no contraction into fused
# multiply-adds, traps honoured (comparisons with a NaN must stay signalling),
# nothing that lets -march or the optimiser change a result.
target_compile_options(fares_options INTERFACE
  -Wall -Wextra -Wpedantic
  -ffp-contract=off
  -ftrapping-math
  -fno-fast-math
  # Source paths in the debug information are relative to the project, so the
  # back-trace names rental/dayfare.cpp and builds are reproducible.
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
  -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/
  # Line tables and function names are all the back-trace reads.
  $<$<CONFIG:RelWithDebInfo>:-g1>
)
if(FARES_FUZZ)
  target_compile_options(fares_options INTERFACE
    -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all)
  target_link_options(fares_options INTERFACE -fsanitize=address,undefined)
elseif(FARES_SANITIZE)
  target_compile_options(fares_options INTERFACE
    -fsanitize=${FARES_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(fares_options INTERFACE -fsanitize=${FARES_SANITIZE})
  # The runtimes' options that keep the parent's SIGFPE, in every program and test.
  target_sources(fares_options INTERFACE ${PROJECT_SOURCE_DIR}/console/sanitizer_options.cpp)
  # On instrumented code GCC's flow analysis sees uninitialised values inside
  # std::regex, which only the tests use: the warning goes there alone, and
  # stays on for the dialogue and the programs.
  target_compile_options(fares_test_options INTERFACE -Wno-maybe-uninitialized)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/VersionInfo.cmake)

option(FARES_STRIP "Strip the symbol table of the static programs (the debug information stays)" ON)

# Programs link the console dialogue and nothing else; a static link spares the
# dynamic loader's work at every start.
function(fares_program name source)
  add_executable(${name} ${source})
  # The dialogue brings the project's options with it.
  target_link_libraries(${name} PRIVATE console_dialogue)
  # A failure is reported at the return address of the failing step in main,
  # so each step must keep a call of its own: the optimiser would otherwise
  # merge the identical calls that end several branches (writing a price in
  # each case, a line after either branch of a test) into one, whose single
  # address names one step's line for all of them. Only main's own unit
  # loses these merges: quadfare's main grows from 464 to 632 bytes,
  # hometax's from 626 to 658, the others not at all; each branch end runs
  # once a run.
  target_compile_options(${name} PRIVATE -fno-crossjumping -fno-tree-tail-merge)
  # The linker's map beside the program: which archives and members went into
  # it, from which the package's notices and Built-Using field are checked
  # and made.
  target_link_options(${name} PRIVATE LINKER:-Map=$<TARGET_FILE:${name}>.map)
  if(WIN32)
    fares_version_info(${name})
    # No link time in the image header: the same sources give the same bytes.
    target_link_options(${name} PRIVATE -Wl,--no-insert-timestamp)
  else()
    # No build ID: the line look-up would take it to search the system's
    # debug folders for a separate file, where the program carries its own
    # line tables; without it, the program's own file is all it opens.
    target_link_options(${name} PRIVATE -Wl,--build-id=none)
  endif()
  if(WIN32)
    set(_static -static)
  else()
    # Static and position-independent: the program relocates itself at start.
    set(_static -static-pie)
    target_link_options(${name} PRIVATE $<$<NOT:$<BOOL:${FARES_STATIC}>>:-pie>)
  endif()
  if(FARES_STATIC)
    # Unused sections of the static libraries are dropped.
    target_link_options(${name} PRIVATE ${_static} -Wl,--gc-sections)
    if(NOT WIN32 AND CMAKE_STRIP AND FARES_STRIP)
      # The symbol table goes, the debug information stays: the back-trace
      # reads names and lines from the latter.
      add_custom_command(TARGET ${name} POST_BUILD
                         COMMAND ${CMAKE_STRIP} --strip-all --keep-section=.debug_* $<TARGET_FILE:${name}>
                         VERBATIM)
    endif()
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${FARES_PROGRAM_DIR})
  set_property(GLOBAL APPEND PROPERTY FARES_PROGRAMS ${name})
endfunction()
