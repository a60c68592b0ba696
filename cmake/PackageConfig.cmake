# Read by cpack before it makes each package: the date
# (cmake/PackageDate.cmake), then what one kind of package adds. The .tar.gz,
# for any x86-64 Linux, holds under one top folder what `cmake --install` lays
# out under a prefix, and the texts of the licences that the copyright file
# finds on a Debian system.
include(${CPACK_FARES_SOURCE_DIR}/cmake/PackageDate.cmake)
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_FARES_TARBALL_NAME}")
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${CPACK_FARES_BINARY_DIR};fares;Unspecified;/"
      "${CPACK_FARES_BINARY_DIR};fares;tarball;/")
endif()
