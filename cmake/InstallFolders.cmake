# The folders `cmake --install` puts files in, made 0755 whatever the umask:
# the install makes a missing folder with mkdir, which the umask restricts
# (0700 under umask 077), and sets the modes of files alone. So the first
# install rule makes each of these folders that is missing, and each missing
# folder above it, up to the first that exists (the prefix, or a folder
# above it, of DESTDIR too, when they are missing), and gives it 0755; a
# folder that was there keeps its mode. Included before any folder with
# install rules is added, since each folder's rules take the permissions of
# its own scope.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The programs install into bin/, or on Windows at the top of the package.
if(WIN32)
  set(FARES_PROGRAM_DIR .)
  set(_folders .)
else()
  set(FARES_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
  set(FARES_MAN_DIR_en ${CMAKE_INSTALL_MANDIR}/man1)
  set(FARES_MAN_DIR_fr ${CMAKE_INSTALL_MANDIR}/fr/man1)
  set(_folders ${FARES_PROGRAM_DIR} ${FARES_MAN_DIR_en} ${FARES_MAN_DIR_fr} ${CMAKE_INSTALL_DOCDIR})
endif()
install(CODE "
  foreach(folder IN ITEMS ${_folders})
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
  endforeach()")
