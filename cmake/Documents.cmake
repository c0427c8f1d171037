# Manual pages (with the version and date filled in, and compressed as
# distributions install them), bash completions, the desktop menu entry and
# its icon, the licence, the README with the documents it links to, an
# example configuration and a script for removing a learner from shared logs.

find_program(GZIP_PROGRAM gzip REQUIRED)

set(MIXDRILL_MAN_PAGES mixdrill.6 mixdrill-progress.1)
set(MIXDRILL_MAN_DIR ${PROJECT_BINARY_DIR}/man)
set(compressed_pages)
foreach(page ${MIXDRILL_MAN_PAGES})
  configure_file(man/${page}.in ${MIXDRILL_MAN_DIR}/${page} @ONLY)
  add_custom_command(
    OUTPUT ${MIXDRILL_MAN_DIR}/${page}.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${MIXDRILL_MAN_DIR}/${page} > ${MIXDRILL_MAN_DIR}/${page}.gz
    DEPENDS ${MIXDRILL_MAN_DIR}/${page}
    VERBATIM)
  list(APPEND compressed_pages ${MIXDRILL_MAN_DIR}/${page}.gz)
  string(REGEX MATCH "[0-9]$" section ${page})
  install(FILES ${MIXDRILL_MAN_DIR}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# The changelog is the Debian one: this is a native package, one entry per
# release.
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/debian/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog
  VERBATIM)
add_custom_target(documents ALL DEPENDS ${compressed_pages} ${PROJECT_BINARY_DIR}/changelog.gz)

install(FILES README.md LICENSE ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(FILES docs/examples/class.conf docs/examples/remove-learner
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# The documents the README links to, where its links lead.
install(FILES docs/benchmarks.md docs/development.md docs/formats.md docs/school-setup.md
              docs/teacher.md docs/teaching.md docs/progress-report.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# Where bash-completion looks, as it says itself; its usual place otherwise.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_get_variable(MIXDRILL_COMPLETIONS_DIR bash-completion completionsdir)
endif()
if(MIXDRILL_COMPLETIONS_DIR AND MIXDRILL_COMPLETIONS_DIR MATCHES "^/usr/")
  # Kept under the install prefix, wherever that is.
  string(REGEX REPLACE "^/usr/" "" MIXDRILL_COMPLETIONS_DIR ${MIXDRILL_COMPLETIONS_DIR})
else()
  set(MIXDRILL_COMPLETIONS_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endif()
install(FILES completions/mixdrill completions/mixdrill-progress
        DESTINATION ${MIXDRILL_COMPLETIONS_DIR})

# A menu entry for the drill; it runs in a terminal, in the home folder.
install(FILES desktop/mixdrill.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/mixdrill.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
