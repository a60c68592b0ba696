# Read by cmake/PackageFinish.cmake as it writes the .deb's control file
# again: the value of the Built-Using field, in _built_using, which names the
# source packages, and their versions, of what the programs carry of the
# build machine's libraries (their static archives' members and start-up
# objects), as the linker's maps list them and the dpkg database knows them.
cmake_policy(PUSH)
cmake_policy(SET CMP0007 NEW)  # lists keep their empty elements
file(STRINGS "${CPACK_FARES_LINK_MAPS_FILE}" _maps)
set(_inputs "")
foreach(_map IN LISTS _maps)
  if(NOT EXISTS "${_map}")
    message(FATAL_ERROR "${_map} is missing: build the programs before packing them")
  endif()
  # "/path/libc.a(printf.o)" at the start of a line of the list of archive
  # members the link took; "LOAD /path/crt1.o" for an object file.
  file(STRINGS "${_map}" _lines REGEX "^(/[^ ()]+\\.a\\(|LOAD /[^ ]+\\.o$)")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "^LOAD " "" _path "${_line}")
    string(REGEX REPLACE "\\(.*" "" _path "${_path}")
    file(REAL_PATH "${_path}" _path)
    list(APPEND _inputs "${_path}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _inputs)
if(NOT _inputs)
  message(FATAL_ERROR "The linker's maps name no library: ${_maps}")
endif()

# "package:arch: path" for each file.
execute_process(COMMAND dpkg-query --search ${_inputs}
                OUTPUT_VARIABLE _owners RESULT_VARIABLE _failed ERROR_VARIABLE _why)
if(_failed)
  message(FATAL_ERROR "Not every library linked into the programs comes from a package: ${_why}")
endif()
string(STRIP "${_owners}" _owners)
string(REGEX REPLACE ": [^\n]*(\n|$)" ";" _packages "${_owners}")
list(REMOVE_ITEM _packages "")
list(REMOVE_DUPLICATES _packages)
if(NOT _packages)
  message(FATAL_ERROR "dpkg-query --search names no package of the libraries linked into the programs: ${_inputs}")
endif()
execute_process(COMMAND dpkg-query --show "--showformat=\${source:Package} (= \${source:Version})\n"
                        ${_packages}
                OUTPUT_VARIABLE _sources RESULT_VARIABLE _failed ERROR_VARIABLE _why)
if(_failed)
  message(FATAL_ERROR "The sources of ${_packages} are unknown: ${_why}")
endif()
string(STRIP "${_sources}" _sources)
if(NOT _sources)
  message(FATAL_ERROR "dpkg-query --show gives no source package of ${_packages}")
endif()
string(REPLACE "\n" ";" _sources "${_sources}")
list(REMOVE_DUPLICATES _sources)
list(SORT _sources)
list(JOIN _sources ", " _built_using)
cmake_policy(POP)
