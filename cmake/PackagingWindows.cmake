# The Windows package: a .zip of the two self-contained programs, a read-me in Chinese and the
# licences, with Windows line ends, in a folder named after the package.
configure_file(packaging/windows/README.txt ${CMAKE_BINARY_DIR}/package/README.txt @ONLY
               NEWLINE_STYLE CRLF)
# The licences: ours (the top LICENSE), then those of the runtime libraries linked into the
# programs.
file(READ LICENSE QUENLOV_LICENSE)
string(STRIP "${QUENLOV_LICENSE}" QUENLOV_LICENSE)
# NEWLINE_STYLE ends the template's lines only, not those of what goes into it.
string(REPLACE "\n" "\r\n" QUENLOV_LICENSE "${QUENLOV_LICENSE}")
configure_file(packaging/windows/LICENSE.txt.in ${CMAKE_BINARY_DIR}/package/LICENSE.txt @ONLY
               NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

install(TARGETS quenlov quenlov-cli RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt ${CMAKE_BINARY_DIR}/package/LICENSE.txt
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
math(EXPR bits "${CMAKE_SIZEOF_VOID_P} * 8")
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win${bits})
