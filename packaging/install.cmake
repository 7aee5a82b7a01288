# What `cmake --install` puts where: the program, its window's start, its
# window's and schedule's libraries and the shared ones they and the program link, its manual page, its desktop entry, its icons in the hicolor
# theme, its metainfo, and the files Debian wants of every package (its
# copyright and changelog).
if(TARGET veltrane)
  install(TARGETS veltrane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS veltrane_window_start veltrane_window_room veltrane_schedule_room veltrane_calc
                veltrane_accessibility veltrane_rate_entry
          LIBRARY DESTINATION ${VELTRANE_LIBRARY_DIR})
endif()
# The desktop entry with its translations, which po/CMakeLists.txt merges in.
install(FILES ${PROJECT_BINARY_DIR}/po/${VELTRANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/po/${VELTRANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icons_dir}/veltrane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS VELTRANE_ICON_SIZES)
  install(FILES ${theme_png_${size}}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${VELTRANE_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright ${VELTRANE_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veltrane)
