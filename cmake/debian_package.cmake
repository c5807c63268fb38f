# The Debian package of the editor: `cpack -G DEB` in the build folder (scripts/package.sh) makes
# vordale-world-editor_VERSION_ARCH.deb from the install rules: the program, its desktop entry,
# its icon and the MIME type of world files. Its Depends come from the libraries the program
# links (dpkg-shlibdeps, from dpkg-dev). It needs no maintainer scripts: Debian's shared-mime-info,
# desktop-file-utils and hicolor-icon-theme watch /usr/share/mime/packages,
# /usr/share/applications and /usr/share/icons/hicolor with dpkg triggers, so installing or
# removing the package updates the desktop's databases.

set(VORDALE_PACKAGE_CONTACT "Vordale World Editor maintainers <maintainers@vordale.invalid>"
    CACHE STRING "The Debian package's maintainer, as \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vordale-world-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VORDALE_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the rooms of an area of the Vordale game world")
set(CPACK_PACKAGE_DESCRIPTION
    "${VORDALE_DISPLAY_NAME} edits the 100 rooms of one area of a text game
world, one room at a time: title, description, rules, TCL code and the six
exits of each. It loads and saves the area's world file (.loc), a
Windows-style profile (INI) file, exactly as the game reads it, and a file
manager opens .loc files in it.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # NAME_VERSION_ARCH.deb, as Debian names packages
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The form's Windows fonts are drawn with these metric-compatible families where they exist.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core")

include(CPack)
