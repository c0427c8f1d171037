# The learner's language: po/LANG.po compiled into
# locale/LANG/LC_MESSAGES/mixdrill.mo in the build tree (where the tests find
# it by MIXDRILL_LOCALEDIR) and installed under share/locale.
set(MIXDRILL_LANGUAGES de es fr pt_BR)
set(MIXDRILL_BUILD_LOCALEDIR ${CMAKE_BINARY_DIR}/locale)

find_program(MSGFMT msgfmt)
find_program(XGETTEXT xgettext)
find_program(MSGMERGE msgmerge)
if(NOT MSGFMT)
  message(FATAL_ERROR "msgfmt not found (Debian and Ubuntu: apt-get install gettext)")
endif()

set(catalogues)
foreach(language IN LISTS MIXDRILL_LANGUAGES)
  set(source ${CMAKE_SOURCE_DIR}/po/${language}.po)
  set(compiled ${MIXDRILL_BUILD_LOCALEDIR}/${language}/LC_MESSAGES/mixdrill.mo)
  add_custom_command(
    OUTPUT ${compiled}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MIXDRILL_BUILD_LOCALEDIR}/${language}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${compiled} ${source}
    DEPENDS ${source}
    COMMENT "Compiling the ${language} catalogue"
    VERBATIM)
  list(APPEND catalogues ${compiled})
  install(FILES ${compiled} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
add_custom_target(translations ALL DEPENDS ${catalogues})

# `cmake --build build --target pot` makes po/mixdrill.pot from the sources
# again and merges it into every catalogue.
set(marked_sources)
file(GLOB_RECURSE marked_sources RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(SORT marked_sources)
set(MIXDRILL_XGETTEXT_OPTIONS --language=C++ --from-code=UTF-8 --keyword=tr --keyword=trn:1,2 --keyword=trc:1c,2
    --keyword=N_ --add-comments=TRANSLATORS: --package-name=mixdrill
    --package-version=${PROJECT_VERSION} --msgid-bugs-address=mixdrill@quillmont.example
    --sort-by-file --add-location=file)
if(XGETTEXT AND MSGMERGE)
  set(merges)
  foreach(language IN LISTS MIXDRILL_LANGUAGES)
    list(APPEND merges COMMAND ${MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching
         po/${language}.po po/mixdrill.pot)
  endforeach()
  add_custom_target(pot
    COMMAND ${XGETTEXT} ${MIXDRILL_XGETTEXT_OPTIONS} -o po/mixdrill.pot ${marked_sources}
    ${merges}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    VERBATIM)
endif()
