# What `cmake --install` lays out, and the target `package`, which makes the
# packages of it into the build tree (cmake/MakePackages.cmake): from the
# Linux build a .deb and a .tar.gz for any x86-64 Linux, from the Windows
# build a .zip of the .exe files; beside each its SHA-256 checksum. What each
# package carries besides the programs is in cmake/DebianFiles.cmake and
# cmake/WindowsPackage.cmake. Packages come from the static build alone: a
# dynamic one would need its libraries' packages named.
include(GNUInstallDirs)
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackage.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/DebianFiles.cmake)
endif()
if(NOT FARES_STATIC)
  message(STATUS "No package target: packages come from the static build (FARES_STATIC)")
  return()
endif()

# The archives of the build tree compiled from a source tarball of the build
# machine, which the .deb's Built-Using names by the package of the tarball:
# the CMake file that adds such an archive appends its target to the global
# property FARES_BUILT_FROM_ARCHIVES and its tarball, at the same place, to
# FARES_BUILT_FROM_SOURCES, as console/source_lines/ does for libbacktrace and
# the demangler, compiled from GCC's.
get_property(_archives GLOBAL PROPERTY FARES_BUILT_FROM_ARCHIVES)
get_property(_sources GLOBAL PROPERTY FARES_BUILT_FROM_SOURCES)
list(TRANSFORM _archives REPLACE "(.+)" "$<TARGET_FILE:\\1>")

# The programs, whose linker maps beside them say what they are made of.
get_property(_programs GLOBAL PROPERTY FARES_PROGRAMS)
list(TRANSFORM _programs REPLACE "(.+)" "$<TARGET_FILE:\\1>" OUTPUT_VARIABLE _program_files)

if(WIN32)
  set(_packages zip)
else()
  set(_packages deb tarball)
endif()

# `cmake --build <tree> --target package`: the packages of what the build
# installs, made once the programs and the files they ship with are built,
# by the script given what it needs of this build; into the tree, or the
# folder FARES_PACKAGE_DIR names in the build's environment.
add_custom_target(package
                  COMMAND ${CMAKE_COMMAND}
                          "-DFARES_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                          "-DFARES_BINARY_DIR=${CMAKE_BINARY_DIR}"
                          "-DFARES_VERSION=${PROJECT_VERSION}"
                          "-DFARES_PACKAGES=${_packages}"
                          "-DFARES_TARBALL_NAME=fares-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}"
                          "-DFARES_ZIP_NAME=fares-${PROJECT_VERSION}-windows-x86_64"
                          "-DFARES_PROGRAMS=${_program_files}"
                          "-DFARES_BUILT_FROM_ARCHIVES=${_archives}"
                          "-DFARES_BUILT_FROM_SOURCES=${_sources}"
                          -P ${CMAKE_CURRENT_LIST_DIR}/MakePackages.cmake
                  USES_TERMINAL VERBATIM)
add_dependencies(package ${_programs})
if(TARGET debian_files)
  add_dependencies(package debian_files)
endif()
