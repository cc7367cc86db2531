# What a Linux desktop, a software centre, man and the package's documentation
# read of the Qt program, installed beside it under the prefix (and so into
# the Debian package, cmake/Packaging.cmake): the desktop entry, the icons,
# the AppStream metainfo, the manual page, the changelog and the copyright
# file, from resources/.

include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/resources/algebra-solver.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN ITEMS 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/algebra-solver-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME algebra-solver.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/algebra-solver.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The version comes from project(); the dates from SOURCE_DATE_EPOCH when it
# is set (scripts/package sets the last commit's), else from the time of
# configuring.
set(ALGEBRA_SCREENSHOT_URL "https://algebra-solver.invalid/main-window.png" CACHE STRING
  "Web address of a screenshot of the window (docs/main-window.png) for the AppStream metainfo. The default, \
in the reserved .invalid domain, stands in until the program has a public address.")
# AppStream wants a reverse-DNS id: the domain of the maintainers' address, reversed.
set(ALGEBRA_APPSTREAM_ID example.c_seed_6bfd0b53.algebra_solver)
string(REGEX REPLACE " *<.*" "" ALGEBRA_MAINTAINER_NAME "${ALGEBRA_MAINTAINER}")
string(TIMESTAMP ALGEBRA_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP ALGEBRA_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(metainfo ${PROJECT_BINARY_DIR}/resources/${ALGEBRA_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/resources/algebra-solver.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed as Debian wants them: gzip -9,
# without the name and time stamp that would make each build differ.
find_program(ALGEBRA_GZIP gzip REQUIRED)
set(manual_page ${PROJECT_BINARY_DIR}/resources/algebra-solver.1)
set(changelog ${PROJECT_BINARY_DIR}/resources/changelog)
configure_file(${PROJECT_SOURCE_DIR}/resources/algebra-solver.1.in ${manual_page} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/changelog.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${manual_page}.gz ${changelog}.gz
  COMMAND ${ALGEBRA_GZIP} -9nkf ${manual_page} ${changelog}
  DEPENDS ${manual_page} ${changelog}
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(algebra_solver_compressed_docs ALL DEPENDS ${manual_page}.gz ${changelog}.gz)
install(FILES ${manual_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright ${changelog}.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/algebra-solver)
