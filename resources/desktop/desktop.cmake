# What an installed station needs beside its program: the menu entry, the
# AppStream description, the icon in the sizes of the desktop's icon theme and
# the licence. Included from app/CMakeLists.txt once the targets pralvex and
# pralvex_gen_pictures exist.
#
# The program and its data go to bin/ and share/pralvex/ below the prefix,
# exactly: the program finds out from this layout that it is installed
# (model/stationdirs.h) and then keeps its state in the user's data folder.

set(PRALVEX_APP_ID org.pralvex.pralvex)
set(PRALVEX_ICON_SIZES 16 22 24 32 48 64 128 256)

# The window icon (resources/sketches.cpp, drawLogo) drawn at each size, so
# no size is a scaled copy of another and the repository holds no images.
set(icon_theme_dir ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor)
set(icon_files)
foreach(size ${PRALVEX_ICON_SIZES})
  list(APPEND icon_files ${icon_theme_dir}/${size}x${size}/apps/${PRALVEX_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:pralvex_gen_pictures> --icons ${icon_theme_dir} ${PRALVEX_APP_ID}
          ${PRALVEX_ICON_SIZES}
  DEPENDS pralvex_gen_pictures
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(pralvex_icons ALL DEPENDS ${icon_files})

set(desktop_src ${CMAKE_SOURCE_DIR}/resources/desktop)
install(TARGETS pralvex RUNTIME DESTINATION bin)
install(DIRECTORY ${icon_theme_dir} DESTINATION share/icons)
install(FILES ${desktop_src}/${PRALVEX_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_src}/${PRALVEX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${desktop_src}/copyright DESTINATION share/doc/pralvex)
