# What the .zip holds beside the four programs, at its top, each text in
# CR LF: the user's READMEs (French and English), the licence, and the
# licence notices of every runtime linked into the programs.
set(_texts "${CMAKE_BINARY_DIR}/package-texts")

# `source` as `name` in CR LF, whatever its own line ends.
function(fares_crlf_text source name)
  file(READ "${source}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${_texts}/${name}" "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  install(FILES "${_texts}/${name}" DESTINATION .)
endfunction()

# The first comment of a source file: its licence.
function(fares_licence_comment source name)
  file(READ "${source}" text)
  string(FIND "${text}" "*/" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  string(REGEX REPLACE "^/\\*[ ]*" "" text "${text}")
  string(REGEX REPLACE "\n   " "\n" text "${text}")
  file(WRITE "${_texts}/${name}.in" "${text}\n")
  fares_crlf_text("${_texts}/${name}.in" ${name})
endfunction()

fares_crlf_text(${PROJECT_SOURCE_DIR}/docs/windows/README.txt README.txt)
fares_crlf_text(${PROJECT_SOURCE_DIR}/docs/windows/LISEZMOI.txt LISEZMOI.txt)
fares_crlf_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)

# The toolchain's runtimes, as Debian states their licences: the mingw-w64
# runtime with winpthreads, and GCC's runtime libraries (libgcc, libstdc++)
# under the GCC Runtime Library Exception.
find_file(FARES_MINGW_NOTICE copyright PATHS /usr/share/doc/mingw-w64-common
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH DOC "The mingw-w64 runtime's licence notice")
find_file(FARES_GCC_RUNTIME_NOTICE copyright PATHS /usr/share/doc/gcc-mingw-w64-base
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH DOC "The GCC runtime libraries' licence notice")
if(FARES_MINGW_NOTICE AND FARES_GCC_RUNTIME_NOTICE)
  fares_crlf_text(${FARES_MINGW_NOTICE} NOTICE-mingw-w64.txt)
  fares_crlf_text(${FARES_GCC_RUNTIME_NOTICE} NOTICE-gcc-runtime.txt)
else()
  message(WARNING "The mingw-w64 runtime's or GCC's licence notice is missing "
                  "(Debian: mingw-w64-common, gcc-mingw-w64-base): the .zip lacks it")
endif()
if(FARES_BACKTRACE)
  fares_licence_comment(${FARES_BACKTRACE_LICENSE_SOURCE} NOTICE-libbacktrace.txt)
  fares_licence_comment(${FARES_DEMANGLER_LICENSE_SOURCE} NOTICE-demangler.txt)
endif()
