# The folders `cmake --install` puts files in, made 0755 whatever the umask:
# the install makes a missing folder with mkdir, which the umask restricts
# (0700 under umask 077), and sets the modes of files alone. So each
# component's first install rule makes each of its folders that is missing,
# and each missing folder above it, up to the first that exists (the prefix,
# or a folder above it, of DESTDIR too, when they are missing), and gives it
# 0755; a folder that was there keeps its mode. Included before any folder
# with install rules is added, since each folder's rules take the permissions
# of its own scope.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The install rule that makes FOLDER... below the prefix, first of COMPONENT's
# rules: call it before COMPONENT's other rules. A component that a plain
# install leaves out says EXCLUDE_FROM_ALL, as its other rules do.
function(fares_install_folders component)
  cmake_parse_arguments(PARSE_ARGV 1 arg EXCLUDE_FROM_ALL "" "")
  set(excluded "")
  if(arg_EXCLUDE_FROM_ALL)
    set(excluded EXCLUDE_FROM_ALL)
  endif()
  install(CODE "
    foreach(folder IN ITEMS ${arg_UNPARSED_ARGUMENTS})
      set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${folder}\")
      cmake_path(NORMAL_PATH path)
      set(missing \"\")
      while(NOT EXISTS \"\${path}\")
        list(PREPEND missing \"\${path}\")
        cmake_path(GET path PARENT_PATH parent)
        if(parent STREQUAL path)
          break()
        endif()
        set(path \"\${parent}\")
      endwhile()
      foreach(made IN LISTS missing)
        file(MAKE_DIRECTORY \"\${made}\")
        file(CHMOD \"\${made}\" DIRECTORY_PERMISSIONS \${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
      endforeach()
    endforeach()" COMPONENT ${component} ${excluded})
endfunction()

# The programs install into bin/, or on Windows at the top of the package.
if(WIN32)
  set(FARES_PROGRAM_DIR .)
  fares_install_folders(Unspecified .)
else()
  set(FARES_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
  set(FARES_MAN_DIR_en ${CMAKE_INSTALL_MANDIR}/man1)
  set(FARES_MAN_DIR_fr ${CMAKE_INSTALL_MANDIR}/fr/man1)
  fares_install_folders(Unspecified ${FARES_PROGRAM_DIR} ${FARES_MAN_DIR_en} ${FARES_MAN_DIR_fr}
                        ${CMAKE_INSTALL_DOCDIR})
endif()
