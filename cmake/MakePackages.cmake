# Included by a build tree's make-packages.cmake (cmake/Packaging.cmake),
# which sets FARES_* first: the packages of that build into
# FARES_PACKAGE_DIR, each made in one step by the tool made for it from what
# `cmake --install` lays out in a staged tree, and nothing done to it after:
#  - the .deb by dpkg-deb, its control file by dpkg-gencontrol from
#    docs/debian/control;
#  - the .tar.gz by one GNU tar call into gzip;
#  - the .zip by Info-ZIP's zip;
#  - beside each its checksum, by sha256sum.
# The staged trees are kept in FARES_PACKAGE_DIR/package-stage.
cmake_minimum_required(VERSION 3.25)
if(NOT FARES_PACKAGE_DIR)
  message(FATAL_ERROR "No FARES_PACKAGE_DIR to make the packages in")
endif()
file(REAL_PATH "${FARES_PACKAGE_DIR}" _out BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
set(_stage "${_out}/package-stage")
set(_changelog "${FARES_SOURCE_DIR}/docs/debian/changelog")

# TOOL, which Debian's PACKAGE ships, is there, or the packaging stops.
function(fares_need tool package)
  find_program(found ${tool} NO_CACHE)
  if(NOT found)
    message(FATAL_ERROR "${tool} is missing (Debian: ${package}): it makes the packages")
  endif()
endfunction()
fares_need(dpkg-parsechangelog dpkg-dev)

# The changelog's latest entry gives the packages their version, which must
# be the project's, and their date, unless the builder gives SOURCE_DATE_EPOCH:
# one date for a clone and for a tree unpacked from `git archive`, which has
# no commit to ask.
execute_process(COMMAND dpkg-parsechangelog -l${_changelog}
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

# PACKAGE.sha256 beside PACKAGE, in the form `sha256sum -c` reads in its folder.
function(fares_checksum package)
  cmake_path(GET package FILENAME name)
  execute_process(COMMAND sha256sum ${name} WORKING_DIRECTORY ${_out}
                  OUTPUT_FILE ${package}.sha256 COMMAND_ERROR_IS_FATAL ANY)
  file(SIZE ${package}.sha256 size)
  if(size EQUAL 0)
    message(FATAL_ERROR "sha256sum wrote no checksum of ${package}")
  endif()
  message(STATUS "Made ${package} and its checksum")
endfunction()

# The .deb: the files of a plain install and the lintian overrides under
# /usr; the control file made by dpkg-gencontrol from the source control file
# and the changelog, with Installed-Size as it counts the tree and Built-Using
# as the substitution variable fares:Built-Using (cmake/BuiltUsing.cmake);
# then dpkg-deb packs the tree as root's with its own compression.
function(fares_make_deb)
  fares_need(dpkg-gencontrol dpkg-dev)
  set(root "${_stage}/deb")
  fares_stage(${root} /usr Unspecified debian)
  # dpkg-deb takes a control folder of mode 0755 to 0775 alone.
  file(MAKE_DIRECTORY ${root}/DEBIAN)
  file(CHMOD ${root}/DEBIAN DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  include(${CMAKE_CURRENT_LIST_DIR}/BuiltUsing.cmake)
  fares_built_using(built_using)
  execute_process(COMMAND dpkg-gencontrol -c${FARES_SOURCE_DIR}/docs/debian/control -l${_changelog}
                          -P${root} -f${_stage}/deb-files "-Vfares:Built-Using=${built_using}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(STRINGS ${root}/DEBIAN/control arch REGEX "^Architecture: ")
  string(REPLACE "Architecture: " "" arch "${arch}")
  if(NOT arch MATCHES "^[a-z0-9-]+$")
    message(FATAL_ERROR "dpkg-gencontrol wrote no architecture into ${root}/DEBIAN/control")
  endif()
  # The files' MD5 sums, which debsums checks the installed files by, made
  # after the control file, as debhelper makes them: Installed-Size does not
  # count them.
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
  list(SORT files)
  execute_process(COMMAND md5sum -- ${files} WORKING_DIRECTORY ${root}
                  OUTPUT_FILE ${root}/DEBIAN/md5sums COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD ${root}/DEBIAN/md5sums PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  fares_date(${root})
  set(deb "${_out}/fares_${FARES_VERSION}_${arch}.deb")
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${root} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  fares_checksum(${deb})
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
  fares_need(zip zip)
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
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 zip -X -q -@ ${zip}
                  WORKING_DIRECTORY ${root} INPUT_FILE ${_stage}/zip-names
                  COMMAND_ERROR_IS_FATAL ANY)
  fares_checksum(${zip})
endfunction()

file(MAKE_DIRECTORY ${_stage})
foreach(_package IN LISTS FARES_PACKAGES)
  cmake_language(CALL fares_make_${_package})
endforeach()
