# Run by cpack on the staged files, before it packs them: every folder gets
# mode 0755 and every file 0644, or 0755 for a program, whatever the umask of
# the build; and every file and folder gets the package's date
# (SOURCE_DATE_EPOCH, cmake/PackageDate.cmake), so that every entry of every
# package has that date, however its archive is written.
if(CPACK_TEMPORARY_INSTALL_DIRECTORY)
  execute_process(COMMAND chmod -R u=rwX,go=rX "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_TEMPORARY_INSTALL_DIRECTORY)
  file(GLOB_RECURSE _staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
  if(_staged)
    execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${_staged}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
