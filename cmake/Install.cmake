# Morvelt as a desktop program: what `cmake --install` puts under the prefix. The program finds
# its data in <prefix>/share/morvelt from <prefix>/bin, as it finds build/share/morvelt from
# build/bin. Also the icon (drawn from the Glyvane font), the desktop entry, the AppStream
# metainfo and the manual page of morvelt-cli, made by the build.

include(GNUInstallDirs)
set(MORVELT_APP_ID org.morvelt.Morvelt)
set(MORVELT_DESKTOP_OUT ${CMAKE_BINARY_DIR}/desktop)
set(MORVELT_ICON_SIZES 16 24 32 48 64 128 256)

add_executable(morvelt-icon-gen ${CMAKE_SOURCE_DIR}/tools/icongen/IconGen.cpp)
target_compile_options(morvelt-icon-gen PRIVATE ${MORVELT_WARNINGS})
target_include_directories(morvelt-icon-gen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(morvelt-icon-gen PRIVATE morvelt_drawing Qt6::Gui Qt6::Svg)
add_dependencies(morvelt-icon-gen morvelt_glyph_font)

set(icon_outputs ${MORVELT_DESKTOP_OUT}/icons/morvelt.svg)
foreach(size ${MORVELT_ICON_SIZES})
  list(APPEND icon_outputs ${MORVELT_DESKTOP_OUT}/icons/${size}x${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_outputs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:morvelt-icon-gen>
          ${MORVELT_DATA_DIR} ${MORVELT_DESKTOP_OUT}/icons
  DEPENDS morvelt-icon-gen ${MORVELT_DATA_DIR}/Glyvane.ttf
  COMMENT "Icono de Morvelt"
  VERBATIM)
add_custom_target(morvelt_icons ALL DEPENDS ${icon_outputs})

set(man_page ${MORVELT_DESKTOP_OUT}/morvelt-cli.1)
add_custom_command(
  OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:morvelt-cli> -DOUT=${man_page}
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  DEPENDS morvelt-cli ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Página de manual de morvelt-cli"
  VERBATIM)
add_custom_target(morvelt_man_page ALL DEPENDS ${man_page})

install(TARGETS morvelt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${MORVELT_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/morvelt)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/${MORVELT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/${MORVELT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MORVELT_DESKTOP_OUT}/icons/morvelt.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${MORVELT_APP_ID}.svg)
foreach(size ${MORVELT_ICON_SIZES})
  install(FILES ${MORVELT_DESKTOP_OUT}/icons/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MORVELT_APP_ID}.png)
endforeach()
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
