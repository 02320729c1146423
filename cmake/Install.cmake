# What `cmake --install` puts where (cmake/InstallLayout.cmake names the
# folders): the program, its crash helper, the project's libraries, our
# English translation, what a Linux desktop needs to list the program, the
# manual page, and the copyright and change log a Debian system expects of an
# installed package. Tests, benchmarks and fuzz targets are never installed.
set(drelvane_libraries platform base serialization editor gameoptions configurator)

# Run paths relative to the file itself, so an installed prefix works wherever
# it is put and keeps working when it is moved.
file(RELATIVE_PATH bin_to_lib /${CMAKE_INSTALL_BINDIR} /${DRELVANE_INSTALL_PRIVATE_LIBDIR})
file(RELATIVE_PATH helper_to_lib /${DRELVANE_INSTALL_HELPERDIR} /${DRELVANE_INSTALL_PRIVATE_LIBDIR})
set_target_properties(drelvane-config PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
set_target_properties(drelvane-crash-helper PROPERTIES INSTALL_RPATH "$ORIGIN/${helper_to_lib}")
set_target_properties(${drelvane_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
# The package's files are stripped down to their dynamic symbol tables, which
# the crash log then names functions from. The libraries export all of theirs;
# the program exports its own too, so that main is named as well.
set_target_properties(drelvane-config PROPERTIES ENABLE_EXPORTS ON)

install(TARGETS drelvane-config RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS drelvane-crash-helper RUNTIME DESTINATION ${DRELVANE_INSTALL_HELPERDIR})
install(TARGETS ${drelvane_libraries} LIBRARY DESTINATION ${DRELVANE_INSTALL_PRIVATE_LIBDIR})

# The program finds these as ../share/drelvane-config/translations from its
# folder (Configurator/TranslationsFolder.h).
install(FILES ${CMAKE_SOURCE_DIR}/data/Scripts/Engine/Translations/English
        DESTINATION ${CMAKE_INSTALL_DATADIR}/drelvane-config/translations)

set(install_sources ${CMAKE_SOURCE_DIR}/Configurator/install)
install(FILES ${install_sources}/${DRELVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The component id is in lower case, as AppStream asks; the desktop entry it
# launches keeps the program's application id.
string(TOLOWER ${DRELVANE_APP_ID} DRELVANE_METAINFO_ID)
install(FILES ${install_sources}/${DRELVANE_METAINFO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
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

# The manual page and the change log are installed compressed the way Debian
# keeps them: at the best ratio, without the name and time of the file, so
# that the same sources always give the same bytes.
find_program(DRELVANE_GZIP gzip REQUIRED)
set(compressed_folder ${CMAKE_BINARY_DIR}/compressed)
set(compressed_files)
foreach(source IN ITEMS drelvane-config.1 changelog.Debian)
  add_custom_command(OUTPUT ${compressed_folder}/${source}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${install_sources}/${source} ${compressed_folder}/${source}
    COMMAND ${DRELVANE_GZIP} -9nf ${compressed_folder}/${source}
    DEPENDS ${install_sources}/${source}
    COMMENT "Compressing ${source}")
  list(APPEND compressed_files ${compressed_folder}/${source}.gz)
endforeach()
add_custom_target(compressed_install_files ALL DEPENDS ${compressed_files})
install(FILES ${compressed_folder}/drelvane-config.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
set(DRELVANE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/drelvane-config)
install(FILES ${install_sources}/copyright ${compressed_folder}/changelog.Debian.gz
        DESTINATION ${DRELVANE_INSTALL_DOCDIR})
