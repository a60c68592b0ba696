# What `cmake --install` lays out, and the packages CPack makes of it: from the
# Linux build a .deb and a .tar.gz for any x86-64 Linux, from the Windows
# build a .zip of the .exe files; beside each its SHA-256 checksum, as
# `sha256sum -c` reads it. All are reproducible: their dates are that of the
# changelog's latest entry (cmake/PackageDate.cmake), and neither their dates,
# their modes, their entries' order nor the .deb's Installed-Size depend on
# the builder's clock, time zone, umask or filesystem
# (cmake/PackageStamp.cmake, cmake/PackageFinish.cmake). What each kind of
# package adds is in cmake/PackageConfig.cmake.
include(GNUInstallDirs)
# The linker's map of each program, one a line: what the programs are made of.
get_property(_programs GLOBAL PROPERTY FARES_PROGRAMS)
list(TRANSFORM _programs REPLACE "(.+)" "$<TARGET_FILE:\\1>.map")
list(JOIN _programs "\n" _maps)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/link-maps.txt" CONTENT "${_maps}\n")
set(CPACK_FARES_LINK_MAPS_FILE "${CMAKE_BINARY_DIR}/link-maps.txt")
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackage.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/DebianFiles.cmake)
endif()

set(CPACK_PACKAGE_NAME fares)
set(CPACK_PACKAGE_VENDOR "The fares project")
set(CPACK_PACKAGE_CONTACT "The fares project <maintainers@fares.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car rental prices and household income tax, in French")
set(CPACK_PACKAGE_DESCRIPTION "Four small console programs with a French dialogue. Each asks
for a few figures, one per line, prints its result with two decimals and the
user's decimal separator, and waits for Enter:
 - dayfare prices a car rental at 60 per day plus 0.5 per kilometre;
 - duofare prices it for car category 1 or 2, with a flat price beyond
   30 days;
 - quadfare prices it for car categories 1 to 4, with the exact flat price
   beyond 30 days;
 - hometax computes a household's income tax by the family quotient on a
   four-bracket scale.
An entry that is not a number, a failed read or write, or a floating-point
fault ends the run with a report naming function, line and file.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageConfig.cmake)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStamp.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFinish.cmake)
set(CPACK_FARES_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_FARES_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_FARES_AR ${CMAKE_AR})  # what writes the .deb again (cmake/PackageFinish.cmake)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "fares-${PROJECT_VERSION}-windows-x86_64")
  # The programs and their texts at the top of the archive.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_FARES_TARBALL_NAME "fares-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
  # The user's README makes the French locale with the tools of `locales`.
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS locales)
  # The .deb: what `cmake --install` lays out, and the lintian overrides
  # besides.
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
      "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
  # A static build needs nothing at run time; a dynamic one gets its
  # libraries' packages from dpkg-shlibdeps.
  if(FARES_STATIC)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
endif()
include(CPack)
