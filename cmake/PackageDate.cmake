# Read by cpack before it packs (cmake/PackageConfig.cmake). Without SOURCE_DATE_EPOCH from the builder,
# the packages carry the date of the latest changelog entry, as dpkg does: one
# date for a clone and for a tree unpacked from `git archive`, which has no
# commit to ask, so that two builds of one source give the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  # The trailer line of the first entry: " -- name <address>  date".
  file(STRINGS "${CPACK_FARES_SOURCE_DIR}/docs/debian/changelog" _trailer
       REGEX "^ -- .*>  " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" _date "${_trailer}")
  execute_process(COMMAND date -u -d "${_date}" +%s
                  OUTPUT_VARIABLE _epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT _epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "docs/debian/changelog: no date in its first entry's trailer line")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${_epoch}")
endif()
# A .zip entry's time is a local time (MS-DOS has no time zone), which the
# archive library takes from the time zone of this process: UTC, so that the
# bytes do not depend on where the package is made.
set(ENV{TZ} UTC0)
