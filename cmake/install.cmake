# Where `make install` and the Debian packages put the programs, their manual pages, the
# station's systemd units and the demo show. Read once every program is defined: a program is
# installed when this build makes it.
#
# Everything goes in one of two packages: `station`, the package dovra, holds what a display
# station runs (the player, the kiosk, the demo and the units); `author`, the package
# dovra-author, what the authors of shows run on their own machines. A new program joins
# one of the two lists below.
include(GNUInstallDirs)

set(DOVRA_STATION_PROGRAMS dovra dovra-kiosk)
set(DOVRA_AUTHOR_PROGRAMS dovra-check dovra-import dovra-edit)

set(DOVRA_PACKAGE_OF_station dovra)
set(DOVRA_PACKAGE_OF_author dovra-author)

# The programs this build makes, each with its package; dovra-demo, a script, goes with the
# player.
set(DOVRA_PACKAGED_COMPONENTS)
foreach(component station author)
  string(TOUPPER ${component} name)
  set(programs)
  foreach(program ${DOVRA_${name}_PROGRAMS})
    if(TARGET ${program})
      list(APPEND programs ${program})
      set(DOVRA_COMPONENT_OF_${program} ${component})
    endif()
  endforeach()
  if(programs)
    install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
    list(APPEND DOVRA_PACKAGED_COMPONENTS ${component})
  endif()
endforeach()
install(PROGRAMS station/dovra-demo DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT station)
# The editor's importer, which dovra-edit loads at its first import.
if(TARGET dovra-edit-import)
  install(TARGETS dovra-edit-import LIBRARY DESTINATION ${DOVRA_IMPORT_MODULE_DESTINATION}
    COMPONENT author)
endif()
set(DOVRA_COMPONENT_OF_dovra-demo station)

# Manual pages go compressed, as Debian keeps them: a command's page with its command, and
# only when it is installed; the script's format (section 5) with the player that reads it.
file(GLOB DOVRA_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.[1-9])
set(DOVRA_COMPRESSED_MAN_PAGES)
foreach(page ${DOVRA_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE "\\.([1-9])$" "" topic ${name})
  set(section ${CMAKE_MATCH_1})
  if(NOT section EQUAL 1)
    set(component station)
  elseif(DEFINED DOVRA_COMPONENT_OF_${topic})
    set(component ${DOVRA_COMPONENT_OF_${topic}})
  else()
    continue()
  endif()
  set(copy ${CMAKE_BINARY_DIR}/man/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${name}")
  list(APPEND DOVRA_COMPRESSED_MAN_PAGES ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endforeach()
add_custom_target(dovra_man_pages ALL DEPENDS ${DOVRA_COMPRESSED_MAN_PAGES})

# The station's units run the kiosk, so they come with it; they go where systemd looks
# under the prefix (/usr/lib/systemd, /usr/local/lib/systemd).
if(TARGET dovra-kiosk)
  install(FILES station/dovra-kiosk.service station/dovra-session.target
    DESTINATION lib/systemd/user COMPONENT station)
  install(FILES station/dovra-kiosk@.service DESTINATION lib/systemd/system COMPONENT station)
endif()

# The demo show; users play it from a copy that dovra-demo makes.
install(DIRECTORY examples/demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dovra/demo
  COMPONENT station FILES_MATCHING PATTERN "*.ini" PATTERN "*.bmp")

# What Debian asks of every package's documentation folder: each package has its own.
set(DOVRA_PACKAGE_MAINTAINER "Dovra developers <dovra@dovra-project.org>"
  CACHE STRING "Maintainer of the Debian packages, Name <address>")
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(dovra_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
foreach(component ${DOVRA_PACKAGED_COMPONENTS})
  install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${DOVRA_PACKAGE_OF_${component}}
    COMPONENT ${component})
endforeach()

# ---- `make package`: one Debian package for each of the above, installed under /usr ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dovra)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${DOVRA_PACKAGED_COMPONENTS})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${DOVRA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE dovra)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from each package's binaries; the font is opened by its path at run
# time, by the player and by the checker's paint alike.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_STATION_PACKAGE_NAME dovra)
set(CPACK_DEBIAN_STATION_DESCRIPTION "self-running picture show for a display station
Dovra shows one picture at a time; visitors move between pictures by clicking
hotspots on them. A plain-text script says which picture each page shows and
where each hotspot leads. dovra plays the show in a 640 x 480 window;
dovra-kiosk fills the screen of a kiosk with it. systemd units start the show
at boot and bring it back whenever it ends. A demo show is included.
.
The programs for writing shows are in the package dovra-author.")
set(CPACK_DEBIAN_STATION_PACKAGE_DEPENDS fonts-dejavu-core)
# What the station recipes run the kiosk in; cage does not start without Xwayland.
set(CPACK_DEBIAN_STATION_PACKAGE_SUGGESTS "cage, xwayland, xinit, x11-xserver-utils")

set(CPACK_DEBIAN_AUTHOR_PACKAGE_NAME dovra-author)
set(CPACK_DEBIAN_AUTHOR_DESCRIPTION "programs for writing Dovra picture shows
Dovra is a self-running picture show for a display station. This package
holds what the authors of shows run on their own machines: dovra-check reads
a show exactly as the player does and reports, line by line, everything that
will go wrong or surprise a visitor, and draws the show's map.
.
The player itself, to try a show, is in the package dovra.")
set(CPACK_DEBIAN_AUTHOR_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_AUTHOR_PACKAGE_RECOMMENDS dovra)
include(CPack)
