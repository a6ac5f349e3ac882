# What `make install` puts under the prefix: the program, its data folder
# (found by the program as ../share/quillon-solitaire), and what desktops and
# package managers read: the desktop entry, the icon at the hicolor sizes, the
# AppStream metadata and the man page. The driver stays in the build folder:
# it is a test tool, of no use to a player.
#
# Only the build that writes the data folder installs; the `desktop-files`
# target (part of ALL) makes the generated files in build/desktop.
include(GNUInstallDirs)

set(desktop_src ${CMAKE_SOURCE_DIR}/data/desktop)
set(desktop_out ${CMAKE_BINARY_DIR}/desktop)

# The icon, drawn by the art generator.
set(icon_sizes 48 64 128 256)
set(icon_files ${desktop_out}/icons/scalable.svg)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${desktop_out}/icons/${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND quillon-artgen --icons ${desktop_out}/icons
  DEPENDS quillon-artgen
  COMMENT "Drawing the application icon"
  VERBATIM)

# The metadata's screenshot, taken by the driver from the data folder; it is
# published at the homepage, where the metadata points.
set(screenshot ${desktop_out}/klondike.png)
set(QUILLON_SCREENSHOT ${screenshot})
configure_file(${desktop_src}/screenshot.script.in ${desktop_out}/screenshot.script @ONLY)
add_custom_command(OUTPUT ${screenshot}
  COMMAND ${CMAKE_COMMAND} -E env QUILLON_DATA=${QUILLON_DATA_DIR} XDG_CONFIG_HOME=${desktop_out}/driver-settings
          $<TARGET_FILE:solitaire-driver> --seed 4 ${desktop_out}/screenshot.script
  DEPENDS solitaire-driver data ${desktop_out}/screenshot.script
  COMMENT "Taking the screenshot of the metadata"
  VERBATIM)

configure_file(${desktop_src}/quillon-solitaire.metainfo.xml.in
               ${desktop_out}/${QUILLON_APP_ID}.metainfo.xml @ONLY)
configure_file(${desktop_src}/quillon-solitaire.6.in ${desktop_out}/quillon-solitaire.6 @ONLY)
add_custom_target(desktop-files ALL DEPENDS ${icon_files} ${screenshot})

install(TARGETS quillon-solitaire RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUILLON_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillon-solitaire)
install(FILES ${desktop_src}/quillon-solitaire.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_out}/${QUILLON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_out}/quillon-solitaire.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${icon_sizes})
  install(FILES ${desktop_out}/icons/${size}.png RENAME quillon-solitaire.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${desktop_out}/icons/scalable.svg RENAME quillon-solitaire.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
