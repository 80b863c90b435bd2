# The Windows package: a .zip of the two self-contained programs and a read-me in Chinese,
# with Windows line ends, in a folder named after the package.
configure_file(packaging/windows/README.txt ${CMAKE_BINARY_DIR}/package/README.txt @ONLY
               NEWLINE_STYLE CRLF)

install(TARGETS quenlov quenlov-cli RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
math(EXPR bits "${CMAKE_SIZEOF_VOID_P} * 8")
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win${bits})
