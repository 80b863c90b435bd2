# What a user gets: the install rules of each target and the package CPack makes of them.
#   Linux:   a .deb (the window program, quenlov-cli, quenlov-sim, a desktop entry, the icon,
#            their manual pages, the copyright file and the Debian changelog)
#   Windows: a .zip (quenlov.exe, quenlov-cli.exe, a read-me in Chinese and the licences)
# scripts/release.sh builds both; scripts/check-release.sh checks what it built.

set(CPACK_PACKAGE_NAME quenlov)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turns a long web address into a short one")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/build/release)

if(WIN32)
  include(cmake/PackagingWindows.cmake)
else()
  include(cmake/PackagingLinux.cmake)
endif()

include(CPack)
