# Installed where a Linux desktop finds the program, and packaged for Debian with CPack:
# cmake --build <build> --target package makes lanqi-client_<version>_<arch>.deb.
# The browser box library goes into a folder of its own under lib, where the program looks for it
# relative to itself; the desktop entry, the icons and the AppStream metainfo under share.
set(GUILD_APP_ID "cn.lanqi.client")
set(GUILD_RELEASE_DATE "2026-12-13")

install(TARGETS lanqi-client RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS guild_web LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/lanqi-client RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/lanqi-client.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(_size 16 24 32 48 64 128 256)
  install(FILES resources/icons/lanqi-client-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME lanqi-client.png)
endforeach()
configure_file(resources/package/lanqi-client.metainfo.xml.in ${CMAKE_BINARY_DIR}/package/${GUILD_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/${GUILD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian's documents of a package: its copyright, its changelog and the manual page, compressed as
# policy asks.
configure_file(resources/package/changelog ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/package/changelog > ${CMAKE_BINARY_DIR}/package/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/package/changelog VERBATIM)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/lanqi-client.1.gz
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/resources/package/lanqi-client.1 > ${CMAKE_BINARY_DIR}/package/lanqi-client.1.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/package/lanqi-client.1 VERBATIM)
add_custom_target(guild_package_documents ALL
  DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz ${CMAKE_BINARY_DIR}/package/lanqi-client.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/package/lanqi-client.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES resources/package/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lanqi-client)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanqi-client)
set(CPACK_PACKAGE_VENDOR "${GUILD_PUBLISHER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client of the Lanqi live-streaming guild")
# The synopsis is the summary above; these lines follow it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The anchors of the Lanqi (岚栖) guild broadcast on YY. The client shows\n"
    "the guild's web pages, its fixed information and a scrolling recruiting\n"
    "announcement, and makes YY nicknames and the guild's signature with one\n"
    "click.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GUILD_PUBLISHER} <${OwnerQqNumber}@qq.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ChannelPageUrl}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Chinese faces that the program's fonts are replaced with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-arphic-uming, fonts-arphic-ukai")
include(CPack)
