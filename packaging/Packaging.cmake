# The Debian package of the suite (cpack -G DEB, or scripts/package.sh): every install()
# rule of the tree, i.e. the programs, the shared libraries, the built-in Template and
# effect libraries, the demo show and the machine settings naming those libraries. Build
# it from a tree configured for the system's places:
#   -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_SYSCONFDIR=/etc
# so that the settings land in /etc/corvanta-j4, where the programs read their machine
# settings, and name /usr/share/corvanta-j4.
#
# The preinst runs the installer helper's check; the check's program and library go into
# the control area with it (they depend on the C library only).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvanta-j4)
set(CPACK_PACKAGE_VENDOR "Corvanta")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lighting control for DMX512 shows")
set(CPACK_PACKAGE_DESCRIPTION
    "The Corvanta J4 suite: the console (with its windows or headless), the USB DMX\n"
    "interface driver library with its simulated interface, the automation library and\n"
    "its client, the MIDI input library, the hardware diagnostic program J4Diag, the\n"
    "built-in Template and effect libraries and a demo show.")
set(CPACK_PACKAGE_CONTACT "Corvanta J4 maintainers <j4@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the binaries link, as dpkg-shlibdeps finds them; the Qt platform
# plugins are loaded at run time, so no linker sees them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The suite's own shared libraries are found beside the programs, not through the
# system's library paths: dpkg-shlibdeps looks for them in the package.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/preinst
    ${CMAKE_CURRENT_LIST_DIR}/postrm
    ${CMAKE_BINARY_DIR}/bin/j4osgate
    ${CMAKE_BINARY_DIR}/lib/libOsgate.so)
# The machine settings are the administrator's to edit. As conffiles, an upgrade or a
# reinstall keeps an edited file (dpkg asks only when the package's own copy changed as
# well), removing the package leaves them, and only a purge deletes them. dpkg takes
# conffiles by absolute path, so only a package for the system's /etc lists them.
if(CMAKE_INSTALL_FULL_SYSCONFDIR STREQUAL "/etc")
  set(_j4_machine_settings "/etc/corvanta-j4/Software/Corvanta")
  file(WRITE ${CMAKE_BINARY_DIR}/packaging/conffiles
       "${_j4_machine_settings}/Corvanta J4/.values\n${_j4_machine_settings}/Quelvo/.values\n")
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/conffiles)
endif()
include(CPack)

# The package's contents, when one was built: here by cpack, or by scripts/package.sh in
# build-package/. Skipped otherwise (building it takes far longer than a test may).
if(J4_BUILD_TESTS)
  add_test(NAME package_contents
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/tests/check_package_contents.sh
            ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}/build-package)
  set_tests_properties(package_contents PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
endif()
if(J4_BUILD_TESTS)
  add_test(NAME package_preinst_runs_the_check
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tests/preinst_test.sh ${CMAKE_CURRENT_LIST_DIR}/preinst
            $<TARGET_FILE:j4osgate> $<TARGET_FILE:Osgate>)
endif()
