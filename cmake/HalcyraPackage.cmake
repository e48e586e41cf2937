# The Debian package halcyra-news_<version>_amd64.deb, made by CPack from what `cmake --install` puts
# in place: the reader, its application library, halcyra-browser, halcyra-extract, halcyra-indexer
# with its systemd user units, the desktop entries, icons, AppStream metainfo and manual pages, plus
# the copyright file and changelog Debian asks for. scripts/package configures, builds and packs it.
#
# The package installs under /usr whatever prefix the build was configured for; configured for /usr
# (as scripts/package does), the application library goes into the multiarch library folder.

include(GNUInstallDirs)

set(HALCYRA_PACKAGE_MAINTAINER "HALCYRA NEWS maintainers <maintainers@halcyra.net>"
    CACHE STRING "Name and e-mail address of the Debian package's maintainer")

# Debian's documents of the package: the machine-readable copyright file and the changelog (gzip -9n,
# as Debian wants it). The packaging lives with the program, so the package is a native one: its
# version has no Debian revision and its changelog is changelog.gz, not changelog.Debian.gz.
set(HALCYRA_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/halcyra-news)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog
    OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${HALCYRA_PACKAGE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halcyra-news)
set(CPACK_PACKAGE_VENDOR "HALCYRA NEWS")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${HALCYRA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop news reader with a reader view extracted on the device")
set(CPACK_PACKAGE_DESCRIPTION
    "HALCYRA NEWS is a desktop news reader: a Today feed ranked on your own machine,
eleven category feeds filtered by region and language, a clean reader view
extracted on the device from the publisher's page, translation through a server
you run yourself, event timelines, saved and read-later lists, and an optional
account. Everything personal stays in one local database on your machine.

The package also holds halcyra-indexer, which turns RSS, Atom and JSON feeds
into the documents of a news data server (with systemd user units that run and
serve it), and halcyra-extract, the reader's page extraction on the command
line.")
set(CPACK_PACKAGE_FILE_NAME halcyra-news_${PROJECT_VERSION}_amd64)

# Installed under /usr into a staging folder (DESTDIR), so that install steps meant for a machine's
# own folders, such as refreshing the desktop's MIME cache, skip the package.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME ${CPACK_PACKAGE_FILE_NAME}.deb)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${HALCYRA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION news)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The packages of the libraries the programs link come from dpkg-shlibdeps, which finds the application
# library in the package itself through the programs' $ORIGIN search path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load at run time rather than link: the QML modules the screens import and the fonts
# the screens are drawn in (Latin, Thai and others; Chinese, Japanese and Korean).
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
    qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qt-labs-qmlmodels
    fonts-noto-core fonts-noto-cjk)
# The account's session token is kept by the desktop's Secret Service (through QtKeychain); without one
# the program cannot keep the user signed in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | libkf5wallet-bin | keepassxc")

include(CPack)
