# The version information of each Windows program (Properties, Details): a
# VERSIONINFO resource compiled by windres from one template,
# cmake/VersionInfo.rc.in, with the program's description in French, the
# project's name and version, and the licence's copyright line. Nothing in it
# depends on the time or the place of the build: the same bytes every build.
include_guard(GLOBAL)
if(NOT WIN32)
  return()
endif()
enable_language(RC)

# What each program computes, as Windows shows it beside its name.
set(_fares_description_dayfare
    "Calcul du prix d'une location de voiture (tarif à la journée et au kilomètre)")
set(_fares_description_duofare
    "Calcul du prix d'une location de voiture (deux catégories de véhicules)")
set(_fares_description_quadfare
    "Calcul du prix d'une location de voiture (quatre catégories de véhicules)")
set(_fares_description_hometax
    "Calcul de l'impôt sur le revenu d'un foyer (méthode du quotient familial)")

file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" _fares_copyright REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT _fares_copyright)
  message(FATAL_ERROR "LICENSE has no copyright line for the programs' version information")
endif()
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PROJECT_SOURCE_DIR}/LICENSE")
# Major, minor, patch and tweak, as the resource's numeric versions take them.
set(_fares_numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
                   ${PROJECT_VERSION_TWEAK} 0 0 0)
list(SUBLIST _fares_numbers 0 4 _fares_numbers)
list(JOIN _fares_numbers "," _fares_numbers)

# The resource of program `name`, linked into it. It is compiled in a target
# of its own: the programs' compile options are the compiler's, which windres
# refuses. The description is kept on the program (FARES_DESCRIPTION) for the
# test that reads it back.
function(fares_version_info name)
  if(NOT DEFINED _fares_description_${name})
    message(FATAL_ERROR "cmake/VersionInfo.cmake has no description of ${name}")
  endif()
  set(FARES_VI_NAME ${name})
  set(FARES_VI_DESCRIPTION "${_fares_description_${name}}")
  set(FARES_VI_COPYRIGHT "${_fares_copyright}")
  set(FARES_VI_NUMBERS "${_fares_numbers}")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${name}-version.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/VersionInfo.rc.in" "${rc}" @ONLY NEWLINE_STYLE UNIX)
  add_library(${name}_version OBJECT "${rc}")
  target_sources(${name} PRIVATE $<TARGET_OBJECTS:${name}_version>)
  set_target_properties(${name} PROPERTIES FARES_DESCRIPTION "${FARES_VI_DESCRIPTION}")
endfunction()
