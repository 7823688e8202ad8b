# Where `make install` and the Debian package put the programs, their manual pages, the
# station's systemd units and the demo show. Read once every program is defined: the kiosk
# and the checker are installed when this build makes them.
include(GNUInstallDirs)

# The programs built here; dovra-demo, a script, is installed with them.
set(DOVRA_INSTALLED_PROGRAMS dovra)
foreach(program dovra-kiosk dovra-check)
  if(TARGET ${program})
    list(APPEND DOVRA_INSTALLED_PROGRAMS ${program})
  endif()
endforeach()
install(TARGETS ${DOVRA_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS station/dovra-demo DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages go compressed, as Debian keeps them; a command's page only with its command.
set(DOVRA_INSTALLED_COMMANDS ${DOVRA_INSTALLED_PROGRAMS} dovra-demo)
file(GLOB DOVRA_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.[1-9])
set(DOVRA_COMPRESSED_MAN_PAGES)
foreach(page ${DOVRA_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE "\\.([1-9])$" "" topic ${name})
  set(section ${CMAKE_MATCH_1})
  if(section EQUAL 1 AND NOT topic IN_LIST DOVRA_INSTALLED_COMMANDS)
    continue()
  endif()
  set(copy ${CMAKE_BINARY_DIR}/man/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${name}")
  list(APPEND DOVRA_COMPRESSED_MAN_PAGES ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(dovra_man_pages ALL DEPENDS ${DOVRA_COMPRESSED_MAN_PAGES})

# The station's units run the kiosk, so they come with it; they go where systemd looks
# under the prefix (/usr/lib/systemd, /usr/local/lib/systemd).
if(TARGET dovra-kiosk)
  install(FILES station/dovra-kiosk.service station/dovra-session.target
    DESTINATION lib/systemd/user)
  install(FILES station/dovra-kiosk@.service DESTINATION lib/systemd/system)
endif()

# The demo show; users play it from a copy that dovra-demo makes.
install(DIRECTORY examples/demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dovra/demo
  FILES_MATCHING PATTERN "*.ini" PATTERN "*.bmp")

# What Debian asks of every package's documentation folder.
set(DOVRA_PACKAGE_MAINTAINER "Dovra team <dovra@example.org>"
  CACHE STRING "Maintainer of the Debian package, Name <address>")
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(dovra_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dovra)

# ---- `make package`: a Debian package of all the above, installed under /usr ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dovra)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${DOVRA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "self-running picture show for a display station")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Dovra shows one picture at a time; visitors move between pictures by clicking
hotspots on them. A plain-text script says which picture each page shows and
where each hotspot leads. dovra plays the show in a 640 x 480 window;
dovra-kiosk fills the screen of a kiosk with it. systemd units start the show
at boot and bring it back whenever it ends. A demo show is included.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries; the font is opened by its path at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# What the station recipes run the kiosk in; cage does not start without Xwayland.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cage, xwayland, xinit, x11-xserver-utils")
include(CPack)
