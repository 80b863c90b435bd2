# What a user gets: the install rules of each target and the package CPack makes of them.
#   Linux:   a .deb (the window program, quenlov-cli, quenlov-sim, a desktop entry, the icon)
#   Windows: a .zip (quenlov.exe, quenlov-cli.exe and a read-me in Chinese)
# scripts/release.sh builds both; scripts/check-release.sh checks what it built.

set(CPACK_PACKAGE_NAME quenlov)
set(CPACK_PACKAGE_CONTACT "Quenlov developers <developers@quenlov.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turns a long web address into a short one")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/build/release)

if(WIN32)
  include(cmake/PackagingWindows.cmake)
else()
  include(cmake/PackagingLinux.cmake)
endif()

include(CPack)
