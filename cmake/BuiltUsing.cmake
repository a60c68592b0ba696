# Read by cmake/MakePackages.cmake: the value of the .deb's Built-Using
# field, which names the source packages, and their versions, of what the
# programs carry of the build machine: the members of its static libraries
# and its start-up objects that the linker's map beside each of
# FARES_PROGRAMS lists, by the packages that hold those files; and the
# members of an archive of the build tree compiled from a source tarball of
# the build machine (the Nth of FARES_BUILT_FROM_ARCHIVES from the Nth of
# FARES_BUILT_FROM_SOURCES), by the package that holds the tarball. The
# build's own archives and objects are this package's source.

# The folder the link of PROGRAM ran in, in `variable`: the linker's map
# names the files as the link's command line does, the build's own by paths
# relative to that folder, which is the top of the tree for one generator
# (Ninja) and the program's folder for another (Unix Makefiles). The map ends
# with the output's name as given, OUTPUT(name format), which the program's
# path ends with after the folder. An output named by its full path leaves
# the folder unknown: `variable` is empty.
function(fares_link_folder program map variable)
  file(STRINGS "${map}" output REGEX "^OUTPUT\\([^ ]+ [^ ]+\\)$")
  string(REGEX REPLACE "^OUTPUT\\(([^ ]+) .*" "\\1" output "${output}")
  if(NOT output)
    message(FATAL_ERROR "${map} does not name its output: no OUTPUT(name format) line")
  endif()
  set(folder "")
  if(NOT IS_ABSOLUTE "${output}")
    string(LENGTH "${program}" length)
    string(LENGTH "/${output}" tail)
    math(EXPR at "${length} - ${tail}")
    if(at GREATER_EQUAL 0)
      string(SUBSTRING "${program}" ${at} -1 end)
      string(SUBSTRING "${program}" 0 ${at} folder)
    endif()
    if(NOT end STREQUAL "/${output}")
      message(FATAL_ERROR "${map} names its output ${output}, which is not the end of ${program}")
    endif()
  endif()
  set(${variable} "${folder}" PARENT_SCOPE)
endfunction()

# The files of the build machine that the programs are made of, in `variable`.
function(fares_linked_inputs variable)
  file(REAL_PATH "${FARES_BINARY_DIR}" build)
  # The archives of the build tree by their real paths, as the maps' are read.
  set(archives "")
  foreach(archive IN LISTS FARES_BUILT_FROM_ARCHIVES)
    file(REAL_PATH "${archive}" archive)
    list(APPEND archives "${archive}")
  endforeach()
  set(inputs "")
  foreach(program IN LISTS FARES_PROGRAMS)
    set(map "${program}.map")
    if(NOT EXISTS "${map}")
      message(FATAL_ERROR "${map} is missing: build the programs before packing them")
    endif()
    fares_link_folder("${program}" "${map}" folder)
    # "path/libc.a(printf.o)" at the start of a line of the list of archive
    # members the link took; "LOAD /path/crt1.o" for an object file of the
    # machine.
    file(STRINGS "${map}" lines REGEX "^([^ ()]+\\.a\\(|LOAD /[^ ]+\\.o$)")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^LOAD |\\(.*" "" path "${line}")
      if(NOT IS_ABSOLUTE "${path}" AND NOT folder)
        message(FATAL_ERROR "${map} names ${path} relative to a folder it does not give")
      endif()
      file(REAL_PATH "${path}" path BASE_DIRECTORY "${folder}")
      cmake_path(IS_PREFIX build "${path}" in_build)
      if(in_build)
        list(FIND archives "${path}" at)
        if(at EQUAL -1)
          continue()
        endif()
        list(GET FARES_BUILT_FROM_SOURCES ${at} path)
      endif()
      list(APPEND inputs "${path}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES inputs)
  if(NOT inputs)
    message(FATAL_ERROR "The linker's maps name no library: ${FARES_PROGRAMS}")
  endif()
  set(${variable} "${inputs}" PARENT_SCOPE)
endfunction()

# "source (= version), ..." of the packages that hold the programs' inputs,
# in `variable`.
function(fares_built_using variable)
  fares_linked_inputs(inputs)
  # "package:arch: path" for each file.
  execute_process(COMMAND dpkg-query --search ${inputs}
                  OUTPUT_VARIABLE owners RESULT_VARIABLE failed ERROR_VARIABLE why)
  if(failed)
    message(FATAL_ERROR "Not every library linked into the programs comes from a package: ${why}")
  endif()
  string(REGEX MATCHALL "[^\n]+" owners "${owners}")
  list(TRANSFORM owners REPLACE ": .*" "")
  list(REMOVE_DUPLICATES owners)
  if(NOT owners)
    message(FATAL_ERROR "dpkg-query --search names no package of the programs' inputs: ${inputs}")
  endif()
  execute_process(COMMAND dpkg-query --show "--showformat=\${source:Package} (= \${source:Version})\n"
                          ${owners}
                  OUTPUT_VARIABLE sources RESULT_VARIABLE failed ERROR_VARIABLE why)
  if(failed)
    message(FATAL_ERROR "The sources of ${owners} are unknown: ${why}")
  endif()
  string(REGEX MATCHALL "[^\n]+" sources "${sources}")
  if(NOT sources)
    message(FATAL_ERROR "dpkg-query --show gives no source package of ${owners}")
  endif()
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  list(JOIN sources ", " value)
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()
