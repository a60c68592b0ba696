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

# The members of the ar archive PACKAGE, in NAMES, and each one's header
# offset and size, in variables NAME_header and NAME_size. A header of 60
# bytes: name 16, date 12, owner 6, group 6, mode 8 (octal), size 10
# (decimal), end mark 2; the member follows, padded to an even size.
function(fares_ar_members package names)
  file(SIZE "${package}" size)
  set(at 8)  # after the magic "!<arch>\n"
  set(members "")
  while(at LESS size)
    file(READ "${package}" header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 0 16 name)
    string(STRIP "${name}" name)
    string(SUBSTRING "${header}" 48 10 length)
    string(STRIP "${length}" length)
    if(NOT length MATCHES "^[0-9]+$" OR name STREQUAL "")
      message(FATAL_ERROR "${package}: no ar member header at byte ${at}")
    endif()
    list(APPEND members "${name}")
    set(${name}_header ${at} PARENT_SCOPE)
    set(${name}_size ${length} PARENT_SCOPE)
    math(EXPR at "${at} + 60 + ${length} + ${length} % 2")
  endwhile()
  set(${names} "${members}" PARENT_SCOPE)
endfunction()

# The bytes of PACKAGE from offset FROM on, COUNT of them or all the rest,
# into OUTPUT.
function(fares_bytes package output from)
  set(count "")
  if(ARGC GREATER 3)
    set(count count=${ARGV3})
  endif()
  execute_process(COMMAND dd "if=${package}" "of=${output}" bs=65536 skip=${from} ${count}
                          iflag=skip_bytes,count_bytes status=none
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# The .deb's Installed-Size as dpkg-gencontrol counts it, whatever the
# filesystem: each file of the package in KiB, rounded up file by file, and
# 1 for each folder or other entry. Its control member is written again with
# that size; the other members stay as they are.
function(fares_deb_installed_size package)
  fares_ar_members("${package}" members)
  foreach(member control.tar.gz data.tar.gz)
    if(NOT member IN_LIST members)
      message(FATAL_ERROR "${package} has no ${member}: ${members}")
    endif()
  endforeach()
  math(EXPR data_at "${data.tar.gz_header} + 60")
  fares_bytes("${package}" "${_work}/data.tar.gz" ${data_at} ${data.tar.gz_size})
  execute_process(COMMAND tar --list --verbose --numeric-owner --gzip --file "${_work}/data.tar.gz"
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
  math(EXPR control_at "${control.tar.gz_header} + 60")
  fares_bytes("${package}" "${_work}/control.tar.gz" ${control_at} ${control.tar.gz_size})
  execute_process(COMMAND tar --extract --gzip --file "${_work}/control.tar.gz" -C "${control}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND tar --list --gzip --file "${_work}/control.tar.gz"
                  OUTPUT_VARIABLE names COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" names "${names}")
  file(READ "${control}/control" fields)
  if(NOT fields MATCHES "(^|\n)Installed-Size: [0-9]+\n")
    message(FATAL_ERROR "${package}: no Installed-Size field in its control file")
  endif()
  string(REGEX REPLACE "(^|\n)Installed-Size: [0-9]+\n" "\\1Installed-Size: ${kib}\n" fields "${fields}")
  file(WRITE "${control}/control" "${fields}")
  # The control files as cpack wrote them: in its order, 0644, root's.
  execute_process(COMMAND tar --create --format=gnu --owner=root:0 --group=root:0 --mode=0644
                          --mtime=@${_epoch} --no-recursion -C "${control}" -- ${names}
                  COMMAND gzip -9n
                  OUTPUT_FILE "${_work}/control.tar.gz" COMMAND_ERROR_IS_FATAL ANY)

  # The package again: what comes before the control member, its header with
  # the new size, the member and its padding, and what follows it.
  file(SIZE "${_work}/control.tar.gz" size)
  file(READ "${package}" header OFFSET ${control.tar.gz_header} LIMIT 60)
  string(SUBSTRING "${header}" 0 48 before)
  string(SUBSTRING "${header}" 58 2 end)
  string(LENGTH "${size}" digits)
  math(EXPR blanks "10 - ${digits}")
  string(REPEAT " " ${blanks} blanks)
  set(padding "")
  if(size MATCHES "[13579]$")
    set(padding "\n")
  endif()
  file(WRITE "${_work}/control-header" "${before}${size}${blanks}${end}")
  file(WRITE "${_work}/control-padding" "${padding}")
  fares_bytes("${package}" "${_work}/head" 0 ${control.tar.gz_header})
  fares_bytes("${package}" "${_work}/tail" ${data.tar.gz_header})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${_work}/head" "${_work}/control-header"
                          "${_work}/control.tar.gz" "${_work}/control-padding" "${_work}/tail"
                  OUTPUT_FILE "${package}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# A .deb is an ar archive whose members cpack writes as files first, under
# the builder's umask, and whose headers keep those files' modes: each member
# is set to 0644 here, as dpkg-deb writes it, so that the package's bytes do
# not depend on the umask.
function(fares_deb_member_modes package)
  fares_ar_members("${package}" members)
  foreach(member IN LISTS members)
    math(EXPR mode_at "${${member}_header} + 40")
    execute_process(COMMAND printf "%-8s" 100644
                    COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endfunction()

file(REMOVE_RECURSE "${_work}")
file(MAKE_DIRECTORY "${_work}")
foreach(_package IN LISTS CPACK_PACKAGE_FILES)
  if(_package MATCHES "\\.tar\\.gz$")
    fares_rewrite_tarball("${_package}")
  elseif(_package MATCHES "\\.zip$")
    fares_rewrite_zip("${_package}")
  elseif(_package MATCHES "\\.deb$")
    fares_deb_installed_size("${_package}")
    fares_deb_member_modes("${_package}")
  endif()
endforeach()
file(REMOVE_RECURSE "${_work}")
cmake_policy(POP)
