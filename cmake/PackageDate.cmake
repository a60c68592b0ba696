# Read by cpack before it packs. Without SOURCE_DATE_EPOCH from the builder,
# the packages carry the date of the commit they are built from; a source
# tree that is no git checkout of its own (unpacked from `git archive`) has
# no commit, and takes the date of the latest changelog entry, as dpkg does.
# So two builds of one source give the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_epoch "")
  file(REAL_PATH "${CPACK_FARES_SOURCE_DIR}" _source)
  execute_process(COMMAND git -C "${_source}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE _top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _failed ERROR_QUIET)
  # A tarball unpacked inside some other checkout is not that checkout.
  if(NOT _failed AND _top STREQUAL _source)
    execute_process(COMMAND git -C "${_source}" log -1 --format=%ct
                    OUTPUT_VARIABLE _epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT _epoch MATCHES "^[0-9]+$")
    # The trailer line of the first entry: " -- name <address>  date".
    file(STRINGS "${CPACK_FARES_SOURCE_DIR}/docs/debian/changelog" _trailer
         REGEX "^ -- .*>  " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" _date "${_trailer}")
    execute_process(COMMAND date -u -d "${_date}" +%s
                    OUTPUT_VARIABLE _epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(_epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${_epoch}")
  else()
    message(WARNING "No date for the package (neither a commit nor the changelog): "
                    "it takes the time of the build")
  endif()
endif()
