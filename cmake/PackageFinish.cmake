# Run by cpack after it packs, before it writes each package's checksum: what
# is left of the build machine in the packages goes. CPack writes the entries
# of the .tar.gz and the .zip in the order in which the filesystem lists a
# folder, and counts each folder's own size (4096 bytes on ext4, less on
# tmpfs) in the .deb's Installed-Size; so the two archives are written again
# here from the staged files, their names sorted, and the .deb gets the size
# that dpkg-gencontrol would give it. The staged files have their modes and
# the package's date already (cmake/PackageStamp.cmake).
cmake_policy(PUSH)
cmake_policy(SET CMP0007 NEW)  # lists keep their empty elements
set(_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT _epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "No package date (SOURCE_DATE_EPOCH) to write the packages with")
endif()
set(_work "${CPACK_TOPLEVEL_DIRECTORY}/finish")

# The .tar.gz: the staged folder, under its name, as the top folder; every
# entry owned by root, with the package's date; compressed without a name or
# a date.
function(fares_rewrite_tarball package)
  cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH parent)
  cmake_path(GET CPACK_TEMPORARY_DIRECTORY FILENAME top)
  execute_process(COMMAND tar --create --format=ustar --sort=name --owner=root:0 --group=root:0
                          --mtime=@${_epoch} -C "${parent}" -- "${top}"
                  COMMAND gzip -9n
                  OUTPUT_FILE "${package}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The .zip: each staged file, named from the staged folder, in sorted order.
# A .zip needs no entry for a folder (unzip makes a file's folders), and
# `cmake -E tar` would add a folder's files in the filesystem's order: files
# alone. With SOURCE_DATE_EPOCH it gives every entry that date as its times
# (modified, accessed, changed), written as local times of the time zone UTC.
function(fares_rewrite_zip package)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
       "${CPACK_TEMPORARY_DIRECTORY}/*")
  if(NOT files)
    message(FATAL_ERROR "No staged files in ${CPACK_TEMPORARY_DIRECTORY} to write ${package} with")
  endif()
  list(SORT files)
  list(JOIN files "\n" list)
  file(WRITE "${_work}/zip-files" "${list}\n")
  file(REMOVE "${package}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env SOURCE_DATE_EPOCH=${_epoch} TZ=UTC0
                          "${CMAKE_COMMAND}" -E tar cf "${package}" --format=zip
                          "--files-from=${_work}/zip-files"
                  WORKING_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The .deb's Installed-Size as dpkg-gencontrol counts it, whatever the
# filesystem: each file of the package in KiB, rounded up file by file, and
# 1 for each folder or other entry. Its control member is written again with
# that size and the Built-Using field (cmake/BuiltUsing.cmake), for which
# CPack has no variable, and the package again from its members, in their order, by ar in
# its deterministic mode: every member 0644, root's, dated 0, whatever the
# builder's umask (cpack writes the members as files first, and ar headers
# keep their modes).
function(fares_rewrite_deb package)
  set(members_dir "${_work}/deb")
  file(REMOVE_RECURSE "${members_dir}")
  file(MAKE_DIRECTORY "${members_dir}")
  execute_process(COMMAND "${CPACK_FARES_AR}" t "${package}"
                  OUTPUT_VARIABLE members COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" members "${members}")
  foreach(member control.tar.gz data.tar.gz)
    if(NOT member IN_LIST members)
      message(FATAL_ERROR "${package} has no ${member}: ${members}")
    endif()
  endforeach()
  execute_process(COMMAND "${CPACK_FARES_AR}" x "${package}"
                  WORKING_DIRECTORY "${members_dir}" COMMAND_ERROR_IS_FATAL ANY)

  execute_process(COMMAND tar --list --verbose --numeric-owner --gzip
                          --file "${members_dir}/data.tar.gz"
                  OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" entries "${listing}")
  set(kib 0)
  foreach(entry IN LISTS entries)
    # "-rwxr-xr-x 0/0 1103888 2026-12-24 00:00 ./usr/bin/dayfare"
    if(entry MATCHES "^-[^ ]* +[0-9]+/[0-9]+ +([0-9]+) ")
      math(EXPR kib "${kib} + (${CMAKE_MATCH_1} + 1023) / 1024")
    else()
      math(EXPR kib "${kib} + 1")
    endif()
  endforeach()

  set(control "${_work}/control")
  file(REMOVE_RECURSE "${control}")
  file(MAKE_DIRECTORY "${control}")
  execute_process(COMMAND tar --extract --gzip --file "${members_dir}/control.tar.gz" -C "${control}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND tar --list --gzip --file "${members_dir}/control.tar.gz"
                  OUTPUT_VARIABLE names COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" names "${names}")
  file(READ "${control}/control" fields)
  if(NOT fields MATCHES "(^|\n)Installed-Size: [0-9]+\n")
    message(FATAL_ERROR "${package}: no Installed-Size field in its control file")
  endif()
  string(REGEX REPLACE "(^|\n)Installed-Size: [0-9]+\n" "\\1Installed-Size: ${kib}\n" fields
                       "${fields}")
  include("${CPACK_FARES_SOURCE_DIR}/cmake/BuiltUsing.cmake")
  string(REGEX REPLACE "\n+$" "\n" fields "${fields}")  # the field goes last
  file(WRITE "${control}/control" "${fields}Built-Using: ${_built_using}\n")
  # The control files as cpack wrote them: in its order, 0644, root's.
  execute_process(COMMAND tar --create --format=gnu --owner=root:0 --group=root:0 --mode=0644
                          --mtime=@${_epoch} --no-recursion -C "${control}" -- ${names}
                  COMMAND gzip -9n
                  OUTPUT_FILE "${members_dir}/control.tar.gz" COMMAND_ERROR_IS_FATAL ANY)

  file(REMOVE "${package}")
  execute_process(COMMAND "${CPACK_FARES_AR}" rcD "${package}" ${members}
                  WORKING_DIRECTORY "${members_dir}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(REMOVE_RECURSE "${_work}")
file(MAKE_DIRECTORY "${_work}")
foreach(_package IN LISTS CPACK_PACKAGE_FILES)
  if(_package MATCHES "\\.tar\\.gz$")
    fares_rewrite_tarball("${_package}")
  elseif(_package MATCHES "\\.zip$")
    fares_rewrite_zip("${_package}")
  elseif(_package MATCHES "\\.deb$")
    fares_rewrite_deb("${_package}")
  endif()
endforeach()
file(REMOVE_RECURSE "${_work}")
cmake_policy(POP)
