# What the .zip holds beside the four programs, at its top, each text in
# CR LF, and in UTF-8 with a byte-order mark unless it is ASCII: the user's
# READMEs (French and English), the licence, and the
# licence notice of every component linked into the programs, in its own
# words: the mingw-w64 runtime and winpthreads as Debian states their
# licences (mingw-w64-common); the GCC runtime libraries (libgcc, libstdc++)
# with the GCC Runtime Library Exception, and within libstdc++ the
# floating-point conversions built on Ryu (std::to_chars), those built on
# fast_float (std::from_chars) and the demangler, which its terminate handler
# calls; and libbacktrace, when the failure report reads line tables. Each
# but the first quotes texts of GCC's sources (gcc-12-source, the version of
# the mingw-w64 GCC) kept in docs/windows/notices/, so that no configure needs
# those sources for them; tests/build/check-notice-texts.cmake compares them
# with GCC's own where the sources are installed. These are what the link
# puts in with or without line tables and names
# (tests/package/check-notices.sh reads the linker's maps).
set(_texts "${CMAKE_BINARY_DIR}/package-texts")

# Bytes 0x80 to 0xFF, and the UTF-8 byte-order mark.
string(ASCII 128 _high)
string(ASCII 255 _top)
string(ASCII 239 187 191 _bom)

# `source` as `name` in CR LF, whatever its own line ends; a UTF-8 text with
# more than ASCII in it begins with the byte-order mark, without which
# Windows PowerShell's Get-Content and older Notepad read it as the ANSI code
# page ("franÃ§ais").
function(fares_crlf_text source name)
  file(READ "${source}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  if(text MATCHES "[${_high}-${_top}]" AND NOT text MATCHES "^${_bom}")
    string(PREPEND text "${_bom}")
  endif()
  file(WRITE "${_texts}/${name}" "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  install(FILES "${_texts}/${name}" DESTINATION .)
endfunction()

# A licence text kept in docs/windows/notices/, in `variable`, without the
# blank lines at its end (the notice puts one between texts).
function(fares_kept_text name variable)
  set(file "${PROJECT_SOURCE_DIR}/docs/windows/notices/${name}")
  file(READ "${file}" text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# A stand-alone licence paragraph of the Debian copyright file, as plain text.
function(fares_copyright_licence name variable)
  file(READ "${PROJECT_SOURCE_DIR}/docs/debian/copyright" text)
  string(FIND "${text}" "\n\nLicense: ${name}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "docs/debian/copyright has no licence paragraph ${name}")
  endif()
  math(EXPR at "${at} + 2")
  string(SUBSTRING "${text}" ${at} -1 text)
  string(FIND "${text}" "\n\n" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  string(REGEX REPLACE "^License: [^\n]*\n" "" text "${text}")
  string(REGEX REPLACE "(^|\n) \\.(\n|$)" "\\1\\2" text "${text}")
  string(REGEX REPLACE "(^|\n) " "\\1" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# `name` made of a heading and the texts that follow it, a blank line between.
function(fares_notice name heading)
  set(text "${heading}")
  foreach(part IN LISTS ARGN)
    string(APPEND text "\n\n${${part}}")
  endforeach()
  file(WRITE "${_texts}/${name}.in" "${text}\n")
  fares_crlf_text("${_texts}/${name}.in" ${name})
endfunction()

fares_crlf_text(${PROJECT_SOURCE_DIR}/docs/windows/README.txt README.txt)
fares_crlf_text(${PROJECT_SOURCE_DIR}/docs/windows/LISEZMOI.txt LISEZMOI.txt)
fares_crlf_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)

find_file(FARES_MINGW_NOTICE copyright PATHS /usr/share/doc/mingw-w64-common
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH DOC "The mingw-w64 runtime's licence notice")
if(NOT FARES_MINGW_NOTICE)
  message(FATAL_ERROR "The mingw-w64 runtime's licence notice is missing (Debian: mingw-w64-common)")
endif()
fares_crlf_text(${FARES_MINGW_NOTICE} NOTICE-mingw-w64.txt)

# The terms as libstdc++'s files state them, from "This file is part of" on
# (before it: the file's title and years), then the exception and the GPL.
fares_kept_text(gcc-runtime-terms.txt _runtime)
fares_kept_text(gcc-runtime-exception.txt _exception)
fares_kept_text(gpl-3.0.txt _gpl)
fares_notice(NOTICE-gcc-runtime.txt
  "The GCC runtime libraries, libgcc and libstdc++, Copyright (C) Free Software
Foundation, Inc., are under the GNU General Public License, version 3 or
later, with the GCC Runtime Library Exception, version 3.1, as each of their
files states it; here as libstdc++'s do. The texts of the exception and of the
licence follow."
  _runtime _exception _gpl)

fares_kept_text(ryu.txt _ryu)
fares_copyright_licence(BSL-1.0 _bsl)
fares_notice(NOTICE-ryu.txt
  "Ryu, on which libstdc++ builds std::to_chars for floating-point numbers.
Its files state the following; the programs use it under the Boost Software
License, whose text follows."
  _ryu _bsl)

fares_kept_text(fast_float.txt _fast_float)
fares_notice(NOTICE-fast_float.txt
  "fast_float, on which libstdc++ builds std::from_chars for floating-point
numbers, under the Apache License 2.0 or the MIT licence at the user's choice.
The programs use it under the MIT licence, as its file in libstdc++ states it:"
  _fast_float)

fares_kept_text(demangler.txt _demangler)
if(FARES_DEMANGLE)
  set(_uses "which names the functions of the failure report, and with which libstdc++
names the type of an uncaught exception:")
else()
  set(_uses "with which libstdc++ names the type of an uncaught exception:")
endif()
fares_notice(NOTICE-demangler.txt "The demangler of libiberty, ${_uses}" _demangler)
# The notices of the optional parts the build has (console/source_lines/
# adds libbacktrace's), each "NOTICE NAME|KEPT TEXT|HEADING".
get_property(_part_notices GLOBAL PROPERTY FARES_NOTICES)
foreach(_notice IN LISTS _part_notices)
  string(REPLACE "|" ";" _notice "${_notice}")
  list(GET _notice 0 _name)
  list(GET _notice 1 _kept)
  list(GET _notice 2 _heading)
  fares_kept_text(${_kept} _part)
  fares_notice(${_name} "${_heading}" _part)
endforeach()
