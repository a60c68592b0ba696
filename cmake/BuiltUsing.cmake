# Read by cmake/MakePackages.cmake: the value of the .deb's Built-Using
# field, which names the source packages, and their versions, of what the
# programs carry of the build machine: the members of its static libraries
# and its start-up objects that the linker's maps list, by the packages that
# hold those files; and the members of an archive of the build tree compiled
# from a source tarball of the build machine (the Nth of
# FARES_BUILT_FROM_ARCHIVES from the Nth of FARES_BUILT_FROM_SOURCES), by the
# package that holds the tarball. The build's own
# archives and objects are this package's source.

# The files of the build machine that the programs are made of, in `variable`.
function(fares_linked_inputs variable)
  file(STRINGS "${FARES_LINK_MAPS_FILE}" maps)
  file(REAL_PATH "${FARES_BINARY_DIR}" build)
  # The archives of the build tree by their real paths, as the maps' are read.
  set(archives "")
  foreach(archive IN LISTS FARES_BUILT_FROM_ARCHIVES)
    file(REAL_PATH "${archive}" archive)
    list(APPEND archives "${archive}")
  endforeach()
  set(inputs "")
  foreach(map IN LISTS maps)
    if(NOT EXISTS "${map}")
      message(FATAL_ERROR "${map} is missing: build the programs before packing them")
    endif()
    # "path/libc.a(printf.o)" at the start of a line of the list of archive
    # members the link took, the build's own archives by their paths in the
    # build tree; "LOAD /path/crt1.o" for an object file of the machine.
    file(STRINGS "${map}" lines REGEX "^([^ ()]+\\.a\\(|LOAD /[^ ]+\\.o$)")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^LOAD |\\(.*" "" path "${line}")
      file(REAL_PATH "${path}" path BASE_DIRECTORY "${build}")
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
    message(FATAL_ERROR "The linker's maps name no library: ${maps}")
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
