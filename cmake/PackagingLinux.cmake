# The Linux package: a .deb whose dependencies are Debian's own packages, found by
# dpkg-shlibdeps from the programs' libraries, plus the Chinese face the window draws with.
include(GNUInstallDirs)

install(TARGETS quenlov quenlov-cli quenlov-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/linux/quenlov.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/icons/quenlov.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 256)
  install(FILES packaging/icons/quenlov-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quenlov.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window finds its face through fontconfig by language, so no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
# CPack puts the summary first and indents these lines as the control file wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quenlov sends a long web address to one of twelve outside short-link
services and shows the short address it gets back, ready to copy.

The package holds the window program (quenlov), its command-line front end
(quenlov-cli: one service or all twelve, addresses from the command line or
standard input, and where a short address leads) and a simulator of every
service on loopback (quenlov-sim), for trying both without a network.")
