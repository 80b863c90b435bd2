# The Linux package: a .deb whose dependencies are Debian's own packages, found by
# dpkg-shlibdeps from the programs' libraries, plus the Chinese face the window draws with.
# It is laid out as Debian's policy asks, and lintian checks it (scripts/check-deb.sh): the
# copyright file, the Debian changelog and a manual page for each program.
include(GNUInstallDirs)

# The Debian changelog's top entry names the package's version, upstream and Debian revision,
# and its maintainer: the upstream part must be the project's version.
set(changelog ${PROJECT_SOURCE_DIR}/packaging/linux/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^quenlov \\(([0-9.]+)-([0-9]+)\\) ")
  message(FATAL_ERROR "packaging/linux/changelog: its first line is not a Debian entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/linux/changelog: the top entry is for ${CMAKE_MATCH_1}, the "
                      "project is ${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION}-1")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})
file(STRINGS ${changelog} changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- (.*>)  .*" "\\1" CPACK_PACKAGE_CONTACT "${changelog_trailer}")
# The entry's date dates the manual pages, so that a build made again gives the same pages.
string(REGEX REPLACE "^ -- .*>  (.*)" "\\1" changelog_date "${changelog_trailer}")
execute_process(COMMAND date -u -d "${changelog_date}" +%s OUTPUT_VARIABLE release_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND env LC_ALL=C date -u -d "@${release_epoch}" "+%B %Y"
                OUTPUT_VARIABLE QUENLOV_RELEASE_MONTH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quenlov)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" compress ${changelog}
          ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz
  DEPENDS ${changelog}
  VERBATIM)
add_custom_target(quenlov_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz)
install(FILES packaging/linux/copyright ${CMAKE_BINARY_DIR}/package/changelog.Debian.gz
        DESTINATION ${doc_dir})
install(FILES packaging/linux/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quenlov)

# The manual pages, compressed as Debian's policy asks. help2man runs the built program for its
# --help and --version (through scripts/help-for-man.sh), so a changed option is in the page
# with the next build.
if(QUENLOV_MAN_PAGES)
  find_program(QUENLOV_HELP2MAN help2man REQUIRED)
  set(man_dir ${CMAKE_BINARY_DIR}/man)
  # Any further arguments are help2man include files of sections written for the page.
  function(quenlov_man_page_from_help program summary)
    set(includes)
    foreach(file IN LISTS ARGN)
      list(APPEND includes "--include=${file}")
    endforeach()
    add_custom_command(
      OUTPUT ${man_dir}/${program}.1.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch}
              ${QUENLOV_HELP2MAN} --no-info --section=1 "--name=${summary}"
              "--include=${PROJECT_SOURCE_DIR}/packaging/linux/see-also.h2m" ${includes}
              --output=${man_dir}/${program}.1
              "${PROJECT_SOURCE_DIR}/scripts/help-for-man.sh $<TARGET_FILE:${program}>"
      COMMAND gzip -9nf ${man_dir}/${program}.1
      DEPENDS ${program} ${PROJECT_SOURCE_DIR}/packaging/linux/see-also.h2m
              ${PROJECT_SOURCE_DIR}/scripts/help-for-man.sh ${ARGN}
      VERBATIM)
  endfunction()
  quenlov_man_page_from_help(quenlov-cli "turn long web addresses into short ones")
  quenlov_man_page_from_help(quenlov-sim "simulate Quenlov's short-link services on loopback"
                             ${PROJECT_SOURCE_DIR}/packaging/linux/quenlov-sim.h2m)
  configure_file(packaging/linux/quenlov.1.in ${man_dir}/quenlov.1 @ONLY)
  add_custom_command(
    OUTPUT ${man_dir}/quenlov.1.gz
    COMMAND gzip -9nkf ${man_dir}/quenlov.1
    DEPENDS ${man_dir}/quenlov.1
    VERBATIM)
  set(QUENLOV_MAN_PAGES_BUILT ${man_dir}/quenlov.1.gz ${man_dir}/quenlov-cli.1.gz
                              ${man_dir}/quenlov-sim.1.gz)
  add_custom_target(quenlov_man_pages ALL DEPENDS ${QUENLOV_MAN_PAGES_BUILT})
  install(FILES ${QUENLOV_MAN_PAGES_BUILT} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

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
# The window finds its face through fontconfig by language, so no library names it; and the
# programs load libcurl on their first request and PCRE2 on their first pattern search rather
# than at start, so no program names either for dpkg-shlibdeps. (PCRE2's heap limit came in
# 10.30.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-wqy-microhei, libcurl4 (>= 7.68.0), libpcre2-16-0 (>= 10.30)")
# CPack puts the summary first and indents these lines as the control file wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quenlov sends a long web address to one of twelve outside short-link
services and shows the short address it gets back, ready to copy.

The package holds the window program (quenlov), its command-line front end
(quenlov-cli: one service or all twelve, addresses from the command line or
standard input, and where a short address leads) and a simulator of every
service on loopback (quenlov-sim), for trying both without a network.")
