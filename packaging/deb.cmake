# The Debian package, built with `cpack -G DEB` from the install rules
# (`./dev.sh deb` builds it with Debian's build flags).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Veltrane developers")
# The developers have no mailbox; the address says so in the top-level
# domain kept for addresses that cannot work. Whoever builds the package for
# others to install names themselves here.
set(VELTRANE_DEB_MAINTAINER "Veltrane developers <no-mailbox@veltrane.invalid>"
    CACHE STRING "The Debian package's maintainer, \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${VELTRANE_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description under that summary, each line shorter than 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Veltrane tells you what a loan costs each month before you sign for it.
Type the loan amount, the annual interest rate and the term in years, and
read the level monthly payment as money in your own locale: twelve payments
a year, interest compounded monthly, each paid at the end of its month.
.
A mistyped entry is reported with what is wrong and where, and nothing you
typed is lost. Amounts are exact fixed-point money, never rounded on the way
in.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped by strip_for_debian.cmake, as Debian strips, not by CPack.
set(CPACK_STRIP_FILES OFF)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/strip_for_debian.cmake
               ${CMAKE_CURRENT_BINARY_DIR}/strip_for_debian.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_BINARY_DIR}/strip_for_debian.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A native package, with no Debian revision: this project makes its own
# package, and debian/changelog is its changelog.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELTRANE_DEB_MAINTAINER}")
# The libraries the program links come from dpkg-shlibdeps. Qt's platform
# plugins are loaded at run time, so they are named here: X11's among the
# dependencies, Wayland's among the recommendations, for a native window in a
# Wayland session. The window is laid out and checked with DejaVu Sans.
# libxlsxwriter is loaded when the first spreadsheet is saved, so it is
# named here too, as its shlibs file names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, libxlsxwriter4 (>= 1.1.4)")
# Qt's own translations give its dialogs and menus (the message box's OK,
# an entry's context menu, the file dialog) the program's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, fonts-ipafont-gothic")

include(CPack)
