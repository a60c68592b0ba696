# Run by cpack after it packs. A .deb is an ar archive whose members cpack
# writes as files first, under the builder's umask, and whose headers keep
# those files' modes: each member is set to 0644 here, as dpkg-deb writes it,
# so that the package's bytes do not depend on the umask.
foreach(_package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT _package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${_package}" _size)
  set(_header_at 8)  # after the magic "!<arch>\n"
  while(_header_at LESS _size)
    # A header of 60 bytes: name 16, date 12, owner 6, group 6, mode 8 (octal),
    # size 10 (decimal), end mark 2; the member follows, padded to an even size.
    file(READ "${_package}" _header OFFSET ${_header_at} LIMIT 60)
    string(SUBSTRING "${_header}" 48 10 _length)
    string(STRIP "${_length}" _length)
    if(NOT _length MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${_package}: no ar member header at byte ${_header_at}")
    endif()
    math(EXPR _mode_at "${_header_at} + 40")
    execute_process(COMMAND printf "%-8s" 100644
                    COMMAND dd "of=${_package}" bs=1 seek=${_mode_at} conv=notrunc status=none
                    COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR _header_at "${_header_at} + 60 + ${_length} + ${_length} % 2")
  endwhile()
endforeach()
