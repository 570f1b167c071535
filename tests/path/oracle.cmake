# The offset tests compare our offsets with an independent polygon clipper.
# It is linked into the test program only, never into the core.
find_package(PkgConfig REQUIRED)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
target_link_libraries(test_path PRIVATE PkgConfig::POLYCLIPPING)
