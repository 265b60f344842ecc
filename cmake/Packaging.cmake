# Installation and the Debian package.
#
# `cmake --install` lays the game out as Linux games are: the executable in games/,
# its assets in share/kaelun/assets (where the executable looks for them: beside
# itself, then ../share/kaelun/assets), the desktop entry, icons, AppStream metainfo,
# the manual page and the licences. CPack turns the same tree into a .deb whose
# dependencies dpkg-shlibdeps computes from what the executable really links.
include(GNUInstallDirs)

set(KAELUN_INSTALL_BINDIR "games" CACHE STRING "Where the executable is installed, under the prefix")
set(KAELUN_HOMEPAGE "" CACHE STRING
    "The project's public page (https://...), named by the AppStream metainfo with its screenshot at HOMEPAGE/screenshots/battle.png; empty: no links")
set(KAELUN_APP_ID "io.github.kaelun.Kaelun")
set(_pkg ${CMAKE_SOURCE_DIR}/packaging/linux)
set(_gen ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS kaelun RUNTIME DESTINATION ${KAELUN_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kaelun/assets
        PATTERN "README.md" EXCLUDE)

install(FILES ${_pkg}/kaelun.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${_pkg}/icons/kaelun-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kaelun.png)
endforeach()
# AppStream screenshots are addresses, so without a real page the metainfo names none.
set(KAELUN_METAINFO_LINKS "")
if(KAELUN_HOMEPAGE)
  string(CONCAT KAELUN_METAINFO_LINKS
         "  <url type=\"homepage\">${KAELUN_HOMEPAGE}</url>\n"
         "  <screenshots>\n"
         "    <screenshot type=\"default\">\n"
         "      <caption>A battle in the first scene</caption>\n"
         "      <image>${KAELUN_HOMEPAGE}/screenshots/battle.png</image>\n"
         "    </screenshot>\n"
         "  </screenshots>\n")
endif()
configure_file(${_pkg}/${KAELUN_APP_ID}.metainfo.xml.in ${_gen}/${KAELUN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_gen}/${KAELUN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the manual page and its own changelog compressed, reproducibly (-n: no
# name or time stamp in the header).
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${_pkg}/kaelun.6.in ${_gen}/kaelun.6 @ONLY)
configure_file(${_pkg}/changelog.in ${_gen}/changelog @ONLY)
foreach(doc kaelun.6 changelog)
  add_custom_command(OUTPUT ${_gen}/${doc}.gz
                     COMMAND ${GZIP_PROGRAM} -9nkf ${_gen}/${doc}
                     DEPENDS ${_gen}/${doc} VERBATIM)
endforeach()
add_custom_target(kaelun_packaging_docs ALL DEPENDS ${_gen}/kaelun.6.gz ${_gen}/changelog.gz)
install(FILES ${_gen}/kaelun.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_pkg}/copyright ${_gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_pkg}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kaelun)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kaelun")
set(CPACK_PACKAGE_VENDOR "The Kaelun developers")
set(CPACK_PACKAGE_CONTACT "The Kaelun developers <kaelun@users.noreply.kaelun.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling ninja action game")
set(CPACK_PACKAGE_DESCRIPTION
"Kaelun is a side-scrolling action game: guide a sword-fighting ninja through
sixteen scenes and forty levels, with a four-step sword combo and critical
blows, two magic skills, a giant-guardian transformation, three swords to
forge, story dialogues, tutorials and saved progress.
.
It plays with the keyboard, a game controller or the mouse.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KAELUN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
