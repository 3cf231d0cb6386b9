# Installation and the Debian package (cpack -G DEB from the build folder). The programs
# and their private modules go to /usr/libexec/werkbank with links in /usr/bin (not below
# /usr/lib, where CPack would call ldconfig for the modules, which no other program links
# and the linker never needs to know of), the data files they ship to
# /usr/share/werkbank; since a user may not write beside the programs there, each user's
# data folder (~/.local/share/Werkbank) is made and seeded on the first start.
include(GNUInstallDirs)
set(WERKBANK_PROGRAMS werkbank termin werkbank-etiketten werkbank-export werkbank-import)
install(TARGETS ${WERKBANK_PROGRAMS} RUNTIME DESTINATION libexec/werkbank)
install(TARGETS termin_window werkbank_audio LIBRARY DESTINATION libexec/werkbank)
install(FILES ${WERKBANK_DATA_FILES} DESTINATION share/werkbank)
foreach(program IN LISTS WERKBANK_PROGRAMS)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(CREATE_LINK ../libexec/werkbank/${program} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\" SYMBOLIC)")
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/werkbank.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/werkbank.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/werkbank)
# Not a package of Debian's own: there is no bug of Debian's for its first upload to close.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME werkbank)
# Debian wants the changelog and the manual pages compressed with maximum compression and
# no time stamp.
set(WERKBANK_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${WERKBANK_CHANGELOG}
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog.Debian > ${WERKBANK_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog.Debian VERBATIM)
set(WERKBANK_MANUAL_PAGES)
foreach(program IN LISTS WERKBANK_PROGRAMS)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/man/${program}.1 > ${page}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/man/${program}.1 VERBATIM)
  list(APPEND WERKBANK_MANUAL_PAGES ${page})
endforeach()
add_custom_target(werkbank_changelog ALL DEPENDS ${WERKBANK_CHANGELOG} ${WERKBANK_MANUAL_PAGES})
install(FILES ${WERKBANK_CHANGELOG} DESTINATION share/doc/werkbank)
install(FILES ${WERKBANK_MANUAL_PAGES} DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME werkbank)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Werkbank developers <werkbank@example.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Adressen, Kalender, Etiketten und Briefe für den Schreibtisch")
# CPack puts the summary first; the lines below follow it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Werkbank ist eine deutschsprachige Sammlung kleiner Programme für einen
Benutzer: eine Adressenkartei mit Telefonliste, ein Geburtstags- und
Terminkalender mit Erinnerung beim Anmelden, ein Etiketten- und
Visitenkarten-Gestalter mit Adressen-Seriendruck, Briefe mit Briefkopf,
Abspieler für CDs, Klänge und Videos, Bild- und Symbolbetrachter, eine
Datensicherung und ein Rechner.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load at run time without linking it: the window system's plugin, the
# soundfont of the background music, the fonts of the printed pages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libqt6svg6, timgm6mb-soundfont | fluid-soundfont-gm, fonts-liberation2, fonts-dejavu-core")
# And the libraries the programs open only when first used (FFmpeg, FluidSynth, libcdio,
# libcrypto): the package that holds each, as dpkg knows it on the building machine.
get_property(lazy_libraries GLOBAL PROPERTY WERKBANK_LAZY_LIBRARIES)
foreach(library IN LISTS lazy_libraries)
  get_filename_component(file ${library} REALPATH)
  execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT owner MATCHES "^([^:,]+)")
    message(WARNING "No Debian package holds ${file}: the package cannot depend on it")
    continue()
  endif()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
endforeach()
# The word processor's spelling: without the dictionary its menu item is grey.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-de-de")
include(CPack)
