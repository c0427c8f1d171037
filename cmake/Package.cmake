# A Debian package of both programs: cpack -G DEB (or the package target).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mixdrill)
set(CPACK_PACKAGE_VENDOR "The mixdrill authors")
set(CPACK_PACKAGE_CONTACT "The mixdrill authors <mixdrill@quillmont.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill in adding and subtracting mixed numbers")
set(CPACK_PACKAGE_DESCRIPTION
    "A console drill for practising the addition and subtraction of fractions
written as mixed numbers, in timed tests of ten problems, with a report and
a records log after each test. mixdrill-progress summarises the records
logs per learner.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
include(CPack)
