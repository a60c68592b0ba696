# Run by cpack on the staged files, before it packs them: every file and
# folder gets the package's date (SOURCE_DATE_EPOCH, from the commit unless
# the builder set it), since the .zip takes its dates from the files.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_TEMPORARY_INSTALL_DIRECTORY)
  file(GLOB_RECURSE _staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
  if(_staged)
    execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${_staged}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
