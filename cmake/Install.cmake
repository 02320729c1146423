# What `cmake --install` puts where: the program with its crash helper beside
# it, the project's libraries, our English translation, and what a Linux
# desktop needs to list the program. Tests, benchmarks and fuzz targets are
# never installed.
include(GNUInstallDirs)

set(DRELVANE_APP_ID io.drelvane.Config)
# The libraries are the program's own, not for other programs to link, so
# they live in a folder of their own, as Debian keeps private libraries.
set(DRELVANE_INSTALL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/drelvane-config)
set(drelvane_libraries platform base serialization editor gameoptions configurator)
set(drelvane_programs drelvane-config drelvane-crash-helper)

# Run paths relative to the file itself, so an installed prefix works wherever
# it is put and keeps working when it is moved.
file(RELATIVE_PATH bin_to_lib /${CMAKE_INSTALL_BINDIR} /${DRELVANE_INSTALL_PRIVATE_LIBDIR})
set_target_properties(${drelvane_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
set_target_properties(${drelvane_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS ${drelvane_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${drelvane_libraries} LIBRARY DESTINATION ${DRELVANE_INSTALL_PRIVATE_LIBDIR})

# The program finds these as ../share/drelvane-config/translations from its
# folder (Configurator/TranslationsFolder.h).
install(FILES ${CMAKE_SOURCE_DIR}/data/Scripts/Engine/Translations/English
        DESTINATION ${CMAKE_INSTALL_DATADIR}/drelvane-config/translations)

set(desktop_files ${CMAKE_SOURCE_DIR}/Configurator/install)
install(FILES ${desktop_files}/${DRELVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_files}/${DRELVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_files}/drelvane-config.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Drawn at each size by Configurator/res/make_images.py.
set(DRELVANE_ICON_SIZES 16 24 32 48 64 128 256)
foreach(size IN LISTS DRELVANE_ICON_SIZES)
  install(FILES ${CMAKE_SOURCE_DIR}/Configurator/res/hicolor/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${DRELVANE_APP_ID}.png)
endforeach()
# For any other size and scale, the same picture as shapes.
install(FILES ${CMAKE_SOURCE_DIR}/Configurator/res/hicolor/scalable.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${DRELVANE_APP_ID}.svg)
