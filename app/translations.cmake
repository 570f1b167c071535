# The Traditional Chinese translation and the shipped dialog defaults.
# Included from app/CMakeLists.txt once the targets pralvex_gui and pralvex
# exist.
#
# SIM_PRALVEX.ts is compiled into ${CMAKE_BINARY_DIR}/Language/SIM_PRALVEX.qm,
# where the program started from the build directory looks for it. The
# update target (pralvex_lupdate) scans every GUI source, not only main.cpp.
# Obsolete entries are kept (marked vanished): a text that reaches the
# translator through a helper function or macro is invisible to lupdate, and
# its translation must not be lost when the update runs.

set(PRALVEX_TS_FILE ${CMAKE_SOURCE_DIR}/resources/translations/SIM_PRALVEX.ts)
set_source_files_properties(${PRALVEX_TS_FILE} PROPERTIES
  OUTPUT_LOCATION ${CMAKE_BINARY_DIR}/Language)

qt_add_translations(pralvex
  TS_FILES ${PRALVEX_TS_FILE}
  SOURCES ${GUI_SOURCES}
  LUPDATE_OPTIONS -locations none
  QM_FILES_OUTPUT_VARIABLE PRALVEX_QM_FILES)

# The GUI tests load the .qm too: anything linking the GUI library gets it built.
if(TARGET pralvex_lrelease)
  add_dependencies(pralvex_gui pralvex_lrelease)
endif()

# Defaults of the FTP connection (address, user name, default password),
# written into the working directory the first time the dialog finds no
# settings file there.
qt_add_resources(pralvex_gui "pralvex_ftp_defaults"
  PREFIX "/cfg"
  BASE ${CMAKE_SOURCE_DIR}/resources
  FILES ${CMAKE_SOURCE_DIR}/resources/PralvexFtp.ini)

# Installed beside the program's other data; the installed program reads it
# from there (model/stationdirs.h).
install(FILES ${PRALVEX_QM_FILES} DESTINATION share/pralvex/Language)
