# The packages of a build, run by its target `package` (cmake/Packaging.cmake),
# which gives the FARES_* values on the command line. Each package is made in
# one step by the tool made for it from what `cmake --install` lays out in a
# staged tree, and nothing done to its bytes after:
#  - the .deb by dpkg-deb, which names it, its control file by
#    dpkg-gencontrol from docs/debian/control;
#  - the .tar.gz by one GNU tar call into gzip;
#  - the .zip by Info-ZIP's zip;
#  - beside each its checksum, by sha256sum.
# They go into the build tree, or into the folder that the environment
# variable FARES_PACKAGE_DIR names, a relative one from the top of the tree
# (the package checks make theirs so), every
# package and checksum of mode 0644, whatever the umask. The staged trees are
# kept in its package-stage/.
cmake_minimum_required(VERSION 3.25)
if(NOT "$ENV{FARES_PACKAGE_DIR}" STREQUAL "")
  file(REAL_PATH "$ENV{FARES_PACKAGE_DIR}" _out)
else()
  set(_out "${FARES_BINARY_DIR}")
endif()
set(_stage "${_out}/package-stage")
set(_changelog "${FARES_SOURCE_DIR}/docs/debian/changelog")
set(_public_file OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

find_program(FARES_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)

# The changelog's latest entry gives the packages their version, which must
# be the project's, and their date, unless the builder gives SOURCE_DATE_EPOCH:
# one date for a clone and for a tree unpacked from `git archive`, which has
# no commit to ask. Here alone is the date decided: the package checks read
# it from the packages.
execute_process(COMMAND ${FARES_DPKG_PARSECHANGELOG} -l${_changelog}
                OUTPUT_VARIABLE _entry COMMAND_ERROR_IS_FATAL ANY)
if(NOT _entry MATCHES "(^|\n)Version: ([^\n]+)")
  message(FATAL_ERROR "dpkg-parsechangelog gives no version of ${_changelog}")
endif()
if(NOT CMAKE_MATCH_2 STREQUAL FARES_VERSION)
  message(FATAL_ERROR "${_changelog} is of version ${CMAKE_MATCH_2}, the project of ${FARES_VERSION}")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_epoch "$ENV{SOURCE_DATE_EPOCH}")
elseif(_entry MATCHES "(^|\n)Timestamp: ([^\n]+)")
  set(_epoch "${CMAKE_MATCH_2}")
endif()
if(NOT _epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "No package date: neither a number in SOURCE_DATE_EPOCH nor a timestamp "
                      "that dpkg-parsechangelog gives of ${_changelog}")
endif()
# dpkg-deb dates the .deb's members with it.
set(ENV{SOURCE_DATE_EPOCH} "${_epoch}")

# What `cmake --install` lays out of COMPONENT... under PREFIX, into ROOT,
# which holds nothing else.
function(fares_stage root prefix)
  file(REMOVE_RECURSE "${root}")
  set(ENV{DESTDIR} "${root}")
  foreach(component IN LISTS ARGN)
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${FARES_BINARY_DIR} --prefix ${prefix}
                            --component ${component}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  unset(ENV{DESTDIR})
endfunction()

# Every file and folder of ROOT, ROOT too, dated with the package's date, for
# the tools that take their dates from the files.
function(fares_date root)
  execute_process(COMMAND find ${root} -exec touch -h -d @${_epoch} {} +
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# PACKAGE.sha256 beside PACKAGE, in the form `sha256sum -c` reads in its
# folder; both of mode 0644, which the files that a tool writes under the
# builder's umask (077: 0600) would not all have.
function(fares_checksum package)
  cmake_path(GET package FILENAME name)
  execute_process(COMMAND sha256sum ${name} WORKING_DIRECTORY ${_out}
                  OUTPUT_FILE ${package}.sha256 COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD ${package} ${package}.sha256 PERMISSIONS ${_public_file})
  message(STATUS "Made ${package} and its checksum")
endfunction()

# The .deb: the files of a plain install and the lintian overrides under
# /usr; the control file made by dpkg-gencontrol from the source control file
# and the changelog, with Installed-Size as it counts the tree and Built-Using
# as the substitution variable fares:Built-Using (cmake/BuiltUsing.cmake);
# then dpkg-deb packs the tree as root's with its own compression, into a
# file it names from the control file.
function(fares_make_deb)
  find_program(FARES_DPKG_GENCONTROL dpkg-gencontrol REQUIRED)
  find_program(FARES_DPKG_DEB dpkg-deb REQUIRED)
  set(root "${_stage}/deb")
  fares_stage(${root} /usr Unspecified debian)
  # dpkg-deb takes a control folder of mode 0755 to 0775 alone.
  file(MAKE_DIRECTORY ${root}/DEBIAN)
  file(CHMOD ${root}/DEBIAN DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  include(${CMAKE_CURRENT_LIST_DIR}/BuiltUsing.cmake)
  fares_built_using(built_using)
  execute_process(COMMAND ${FARES_DPKG_GENCONTROL} -c${FARES_SOURCE_DIR}/docs/debian/control
                          -l${_changelog} -P${root} -f${_stage}/deb-files
                          "-Vfares:Built-Using=${built_using}"
                  COMMAND_ERROR_IS_FATAL ANY)
  # The files' MD5 sums, which debsums checks the installed files by, made
  # after the control file, as debhelper makes them: Installed-Size does not
  # count them.
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
  list(SORT files)
  execute_process(COMMAND md5sum -- ${files} WORKING_DIRECTORY ${root}
                  OUTPUT_FILE ${root}/DEBIAN/md5sums COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD ${root}/DEBIAN/md5sums PERMISSIONS ${_public_file})
  fares_date(${root})
  # Given a folder, dpkg-deb names the package in it and says which, in the
  # words of the C locale.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                          ${FARES_DPKG_DEB} --root-owner-group --build ${root} ${_out}
                  OUTPUT_VARIABLE said COMMAND_ERROR_IS_FATAL ANY)
  if(NOT said MATCHES "building package '[^']+' in '([^']+\\.deb)'")
    message(FATAL_ERROR "dpkg-deb does not say which .deb it made: ${said}")
  endif()
  fares_checksum(${CMAKE_MATCH_1})
endfunction()

# The .tar.gz: the files of a plain install and the common licences' texts,
# under a top folder of the tarball's name; in the order of their names,
# root's, every folder and program 0755 and every other file 0644, with the
# package's date; compressed without a name or a date.
function(fares_make_tarball)
  set(top "${FARES_TARBALL_NAME}")
  fares_stage(${_stage}/tarball/${top} / Unspecified tarball)
  set(tarball "${_out}/${top}.tar.gz")
  execute_process(COMMAND tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
                          --mode=u=rwX,go=rX --mtime=@${_epoch} -C ${_stage}/tarball -- ${top}
                  COMMAND gzip -9n
                  OUTPUT_FILE ${tarball} COMMAND_ERROR_IS_FATAL ANY)
  fares_checksum(${tarball})
endfunction()

# The .zip: the files of a plain install at its top, in the order of their
# names, in one call of Info-ZIP's zip. With -X it writes no field of the
# Unix owner, group or times beside each entry's MS-DOS time, which is a
# local time: the package's date, which the staged files carry, in UTC.
function(fares_make_zip)
  find_program(FARES_ZIP zip REQUIRED)
  set(root "${_stage}/zip")
  fares_stage(${root} / Unspecified)
  fares_date(${root})
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  if(NOT files)
    message(FATAL_ERROR "cmake --install laid out nothing in ${root}")
  endif()
  list(SORT files)
  list(JOIN files "\n" names)
  file(WRITE ${_stage}/zip-names "${names}\n")
  set(zip "${_out}/${FARES_ZIP_NAME}.zip")
  file(REMOVE ${zip})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 ${FARES_ZIP} -X -q -@ ${zip}
                  WORKING_DIRECTORY ${root} INPUT_FILE ${_stage}/zip-names
                  COMMAND_ERROR_IS_FATAL ANY)
  fares_checksum(${zip})
endfunction()

file(MAKE_DIRECTORY ${_stage})
foreach(_package IN LISTS FARES_PACKAGES)
  cmake_language(CALL fares_make_${_package})
endforeach()
