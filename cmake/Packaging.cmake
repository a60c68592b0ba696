# What `cmake --install` lays out, and the target `package`, which makes the
# packages of it into the build tree (cmake/MakePackages.cmake): from the
# Linux build a .deb and a .tar.gz for any x86-64 Linux, from the Windows
# build a .zip of the .exe files; beside each its SHA-256 checksum. What each
# package carries besides the programs is in cmake/DebianFiles.cmake and
# cmake/WindowsPackage.cmake. Packages come from the static build alone: a
# dynamic one would need its libraries' packages named.
include(GNUInstallDirs)
# The linker's map of each program, one a line: what the programs are made of.
get_property(_programs GLOBAL PROPERTY FARES_PROGRAMS)
list(TRANSFORM _programs REPLACE "(.+)" "$<TARGET_FILE:\\1>.map" OUTPUT_VARIABLE _maps)
list(JOIN _maps "\n" _maps)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/link-maps.txt" CONTENT "${_maps}\n")
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackage.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/DebianFiles.cmake)
endif()
if(NOT FARES_STATIC)
  message(STATUS "No package target: packages come from the static build (FARES_STATIC)")
  return()
endif()

# The archive of the build tree that is compiled from a source tarball of the
# build machine, which the .deb's Built-Using names by its package:
# libbacktrace and the demangler, from GCC's (cmake/BacktraceFromSource.cmake).
set(_archives "")
set(_sources "")
if(TARGET libbacktrace)
  set(_archives "$<TARGET_FILE:libbacktrace>")
  set(_sources "${FARES_GCC_SOURCE}")
endif()

# What the packaging script reads of this build, then the script.
if(WIN32)
  set(_packages zip)
else()
  set(_packages deb tarball)
endif()
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/make-packages.cmake" CONTENT "\
# Made by cmake/Packaging.cmake. Run as
#   cmake -DFARES_PACKAGE_DIR=<folder> -P ${CMAKE_BINARY_DIR}/make-packages.cmake
set(FARES_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(FARES_BINARY_DIR \"${CMAKE_BINARY_DIR}\")
set(FARES_VERSION \"${PROJECT_VERSION}\")
set(FARES_PACKAGES ${_packages})
set(FARES_TARBALL_NAME \"fares-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}\")
set(FARES_ZIP_NAME \"fares-${PROJECT_VERSION}-windows-x86_64\")
set(FARES_LINK_MAPS_FILE \"${CMAKE_BINARY_DIR}/link-maps.txt\")
set(FARES_BUILT_FROM_ARCHIVES \"${_archives}\")
set(FARES_BUILT_FROM_SOURCES \"${_sources}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/MakePackages.cmake\")
")

# `cmake --build <tree> --target package`: the packages of what the build
# installs, made once the programs and the files they ship with are built.
# CMake reserves the name in a tree that holds a CPack configuration, which
# older configures of this project wrote.
file(REMOVE "${CMAKE_BINARY_DIR}/CPackConfig.cmake" "${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake")
add_custom_target(package
                  COMMAND ${CMAKE_COMMAND} -DFARES_PACKAGE_DIR=${CMAKE_BINARY_DIR}
                          -P ${CMAKE_BINARY_DIR}/make-packages.cmake
                  USES_TERMINAL VERBATIM)
add_dependencies(package ${_programs})
if(TARGET debian_files)
  add_dependencies(package debian_files)
endif()
