# The files the Linux packages carry besides the programs: the manual pages,
# the user's README and the changelog compressed as Debian compresses
# documentation (gzip -9n: no name, no date), the machine-readable copyright,
# which stays as it is, and the lintian overrides, which only the package
# needs: they are the component `debian`, which a plain `cmake --install`
# leaves out and the .deb takes (cmake/MakePackages.cmake).
find_program(FARES_GZIP gzip REQUIRED)
set(_gz "${CMAKE_BINARY_DIR}/debian-files")
file(MAKE_DIRECTORY "${_gz}/man/en" "${_gz}/man/fr")

# `source` compressed into `output` at build time.
function(fares_gzip source output)
  add_custom_command(OUTPUT "${output}"
                     COMMAND sh -c "'${FARES_GZIP}' -9nc '${source}' > '${output}'"
                     DEPENDS "${source}" VERBATIM)
  set_property(GLOBAL APPEND PROPERTY FARES_GZIPPED "${output}")
endfunction()

foreach(page dayfare duofare quadfare hometax)
  foreach(lang en fr)
    fares_gzip(${PROJECT_SOURCE_DIR}/docs/man/${lang}/${page}.1 "${_gz}/man/${lang}/${page}.1.gz")
  endforeach()
  install(FILES "${_gz}/man/en/${page}.1.gz" DESTINATION ${FARES_MAN_DIR_en})
  install(FILES "${_gz}/man/fr/${page}.1.gz" DESTINATION ${FARES_MAN_DIR_fr})
endforeach()
fares_gzip(${PROJECT_SOURCE_DIR}/docs/debian/changelog "${_gz}/changelog.gz")
fares_gzip(${PROJECT_SOURCE_DIR}/docs/debian/README.md "${_gz}/README.md.gz")
get_property(_gzipped GLOBAL PROPERTY FARES_GZIPPED)
add_custom_target(debian_files ALL DEPENDS ${_gzipped})

install(FILES "${_gz}/README.md.gz" "${_gz}/changelog.gz" ${PROJECT_SOURCE_DIR}/docs/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
fares_install_folders(debian EXCLUDE_FROM_ALL ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
install(FILES ${PROJECT_SOURCE_DIR}/docs/debian/fares.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME fares
        COMPONENT debian EXCLUDE_FROM_ALL)

# The tarball, for systems without Debian's common licences, carries the texts
# of those that the copyright file refers to ("On Debian systems, the complete
# text ... in /usr/share/common-licenses/GPL-3"), where the copyright file
# says the tarball holds them: the component `tarball`.
file(READ ${PROJECT_SOURCE_DIR}/docs/debian/copyright _copyright)
string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9+-]+(\\.[0-9]+)?" _common "${_copyright}")
list(REMOVE_DUPLICATES _common)
foreach(_text IN LISTS _common)
  if(NOT EXISTS "${_text}")
    message(FATAL_ERROR "${_text} is missing (Debian: base-files)")
  endif()
endforeach()
fares_install_folders(tarball EXCLUDE_FROM_ALL ${CMAKE_INSTALL_DOCDIR}/common-licenses)
install(FILES ${_common} DESTINATION ${CMAKE_INSTALL_DOCDIR}/common-licenses
        COMPONENT tarball EXCLUDE_FROM_ALL)
