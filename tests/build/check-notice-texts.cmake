# The licence texts kept in docs/windows/notices/, which the Windows .zip's
# notices quote, are those of GCC's sources: each is compared, byte for byte,
# with the text taken from its file in GCC's source tarball (Debian:
# gcc-N-source, the version of the mingw-w64 GCC whose runtime the programs
# link). So a GCC whose licence texts change cannot leave the notices quoting
# the old ones unseen. Without the tarball there is no verdict: the check
# stops, saying so ("no verdict"), which CTest counts as skipped.
#   cmake -DTARBALL=GCC_TARBALL -DKEPT=NOTICES_DIR -P check-notice-texts.cmake
# With -DUPDATE=ON the kept texts are written from the tarball instead, to be
# reviewed and committed when the GCC the build takes changes.
cmake_minimum_required(VERSION 3.25)
if(NOT KEPT OR NOT IS_DIRECTORY "${KEPT}")
  message(FATAL_ERROR "usage: cmake -DTARBALL=GCC_TARBALL -DKEPT=NOTICES_DIR -P check-notice-texts.cmake")
endif()
if(NOT TARBALL OR NOT EXISTS "${TARBALL}")
  message(FATAL_ERROR "no verdict: GCC's source tarball not found (${TARBALL}; Debian: "
                      "gcc-N-source), with which the kept licence texts are compared")
endif()

# Each kept text, the file of GCC's sources it comes from, and how: the whole
# file, its first comment, or the terms of that comment ("This file is part
# of" on: before it, the file's title and years).
set(_texts
    "gcc-runtime-terms.txt|libstdc++-v3/src/c++17/floating_to_chars.cc|terms"
    "gcc-runtime-exception.txt|COPYING.RUNTIME|whole"
    "gpl-3.0.txt|COPYING3|whole"
    "ryu.txt|libstdc++-v3/src/c++17/ryu/d2s.c|comment"
    "fast_float.txt|libstdc++-v3/src/c++17/fast_float/fast_float.h|comment"
    "demangler.txt|libiberty/cp-demangle.c|comment"
    "libbacktrace.txt|libbacktrace/backtrace.h|comment")

# The first comment of a source file, /* ... */ or a run of // lines, as
# plain text: the comment marks and the three-space indent of a block
# comment's lines gone, no blank at a line's end.
function(licence_comment source variable)
  file(READ "${source}" text)
  if(text MATCHES "^//")
    string(REGEX MATCH "^(//[^\n]*\n|\n)+" text "${text}")
    string(REGEX REPLACE "(^|\n)// ?" "\\1" text "${text}")
  else()
    string(FIND "${text}" "*/" end)
    string(SUBSTRING "${text}" 0 ${end} text)
    string(REGEX REPLACE "^/\\*[ ]*" "" text "${text}")
    string(REGEX REPLACE "\n   " "\n" text "${text}")
  endif()
  string(REGEX REPLACE "[ \t]+(\n|$)" "\\1" text "${text}")
  string(STRIP "${text}" text)
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

set(_patterns "")
foreach(entry IN LISTS _texts)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 1 member)
  list(APPEND _patterns "gcc-*/${member}")
endforeach()
string(RANDOM LENGTH 12 _suffix)
set(_tree "${CMAKE_CURRENT_BINARY_DIR}/notice-sources-${_suffix}")
file(ARCHIVE_EXTRACT INPUT "${TARBALL}" DESTINATION "${_tree}" PATTERNS ${_patterns})
file(GLOB _gcc LIST_DIRECTORIES true "${_tree}/gcc-*")

set(_differ "")
foreach(entry IN LISTS _texts)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 kept)
  list(GET entry 1 member)
  list(GET entry 2 how)
  if(NOT EXISTS "${_gcc}/${member}")
    list(APPEND _differ "${kept}: ${member} is not in ${TARBALL}")
    continue()
  endif()
  if(how STREQUAL "whole")
    file(READ "${_gcc}/${member}" source)
  else()
    licence_comment("${_gcc}/${member}" source)
    if(how STREQUAL "terms")
      string(FIND "${source}" "This file is part of" at)
      if(at EQUAL -1)
        list(APPEND _differ "${kept}: ${member}'s comment no longer says \"This file is part of\"")
        continue()
      endif()
      string(SUBSTRING "${source}" ${at} -1 source)
    endif()
    # Kept as a text file: with its line end.
    string(APPEND source "\n")
  endif()
  if(UPDATE)
    file(WRITE "${KEPT}/${kept}" "${source}")
    continue()
  endif()
  if(NOT EXISTS "${KEPT}/${kept}")
    list(APPEND _differ "${kept}: not kept in ${KEPT}")
    continue()
  endif()
  file(READ "${KEPT}/${kept}" text)
  if(NOT text STREQUAL source)
    file(WRITE "${_tree}/${kept}" "${source}")
    execute_process(COMMAND diff -u "${KEPT}/${kept}" "${_tree}/${kept}" OUTPUT_VARIABLE diff)
    list(APPEND _differ "${kept} is not what ${member} says:\n${diff}")
  endif()
endforeach()
file(REMOVE_RECURSE "${_tree}")
if(_differ)
  list(JOIN _differ "\n" _differ)
  message(FATAL_ERROR "${_differ}")
endif()
list(LENGTH _texts _count)
if(UPDATE)
  message("${_count} licence texts written to ${KEPT} from ${TARBALL}")
else()
  message("the ${_count} kept licence texts are those of ${TARBALL}")
endif()
