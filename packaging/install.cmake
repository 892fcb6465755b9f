# `cmake --install` into the usual folders and `make package`, a Debian
# binary package of the same files. Included from the top CMakeLists.txt
# once every host and the DOS build are defined.
set(INTRO_PACKAGE_MAINTAINER "Vorlynx intro authors <intro@vorlynx.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
# The page that a build with emscripten makes (src/hosts/web/web_page.cmake);
# `make web` alone writes build-web/intro.html, which -DINTRO_WEB_PAGE=...
# can name.
set(INTRO_WEB_PAGE ${CMAKE_BINARY_DIR}/web/intro.html
    CACHE FILEPATH "The browser build's page, installed when it exists")
set(INTRO_MAKER_PAGE ${CMAKE_BINARY_DIR}/web/maker.html
    CACHE FILEPATH "The maker page, installed beside the page when it exists")
set(intro_data_dir ${CMAKE_INSTALL_DATADIR}/${INTRO_PACKAGE_NAME})
set(intro_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${INTRO_PACKAGE_NAME})
set(intro_packaging_dir ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

add_subdirectory(tools/icons)

# The man page, written from `intro --help` and `--version` each time the
# options change; a build for playing alone (make run) may lack help2man.
# intro(1) to intro(8) are the system's introductions to each manual
# section (Debian's manpages package), so the page is named after the
# package, in section 6 with the other games.
find_program(INTRO_HELP2MAN help2man)
find_program(INTRO_GZIP gzip REQUIRED)
set(INTRO_MAN_SECTION 6)
set(INTRO_MAN_PAGE ${intro_packaging_dir}/${INTRO_PACKAGE_NAME}.${INTRO_MAN_SECTION})
set(intro_generated_files "")
if(INTRO_HELP2MAN)
  add_custom_command(
    OUTPUT ${INTRO_MAN_PAGE} ${INTRO_MAN_PAGE}.gz
    COMMAND ${INTRO_HELP2MAN} --no-info --section=${INTRO_MAN_SECTION}
            "--name=play the Vorlynx BBS advertisement intro on a software VGA PC"
            --include=${CMAKE_SOURCE_DIR}/packaging/intro.h2m --output=${INTRO_MAN_PAGE} $<TARGET_FILE:intro>
    COMMAND ${INTRO_GZIP} -9nkf ${INTRO_MAN_PAGE}
    DEPENDS intro ${CMAKE_SOURCE_DIR}/packaging/intro.h2m
    COMMENT "Writing the man page from intro --help"
    VERBATIM)
  list(APPEND intro_generated_files ${INTRO_MAN_PAGE}.gz)
else()
  message(STATUS "help2man not found: no man page (make test installs it)")
endif()

# The bash completion, from the same help.
set(INTRO_BASH_COMPLETION ${intro_packaging_dir}/intro.bash)
add_custom_command(
  OUTPUT ${INTRO_BASH_COMPLETION}
  COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:intro> -DNAME=intro -DOUTPUT=${INTRO_BASH_COMPLETION}
          -P ${CMAKE_SOURCE_DIR}/packaging/completion.cmake
  DEPENDS intro ${CMAKE_SOURCE_DIR}/packaging/completion.cmake
  COMMENT "Writing the bash completion from intro --help"
  VERBATIM)
list(APPEND intro_generated_files ${INTRO_BASH_COMPLETION})

# A Debian package's changelog; for a native package one entry per version.
# Dated by the last commit, so that configuring again changes nothing.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct OUTPUT_VARIABLE intro_commit_time
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE intro_git_result)
  if(intro_git_result EQUAL 0 AND intro_commit_time)
    set(ENV{SOURCE_DATE_EPOCH} ${intro_commit_time})
  endif()
endif()
string(TIMESTAMP INTRO_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/changelog.in ${intro_packaging_dir}/changelog @ONLY)
add_custom_command(
  OUTPUT ${intro_packaging_dir}/changelog.gz
  COMMAND ${INTRO_GZIP} -9nkf ${intro_packaging_dir}/changelog
  DEPENDS ${intro_packaging_dir}/changelog
  VERBATIM)
add_custom_target(intro_install_files ALL DEPENDS ${intro_generated_files} ${intro_packaging_dir}/changelog.gz)

# Debian keeps games in /usr/games: the package puts the command there, a
# plain install in bin/. The intro_debian component goes into the package
# only.
install(TARGETS intro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT intro_command)
install(TARGETS intro RUNTIME DESTINATION games COMPONENT intro_debian EXCLUDE_FROM_ALL)
# A library, not a program: read-only, as Debian wants shared objects.
install(TARGETS intro_record_module LIBRARY DESTINATION ${INTRO_MODULE_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${INTRO_PACKAGE_NAME} COMPONENT intro_debian EXCLUDE_FROM_ALL)
if(INTRO_HELP2MAN)
  install(FILES ${INTRO_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${INTRO_MAN_SECTION})
endif()
# Where bash-completion looks for a command's completion when it is first
# completed.
install(FILES ${INTRO_BASH_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME intro)
install(FILES packaging/${INTRO_PACKAGE_NAME}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(INTRO_ICON_SIZES 16 32 48 64 128 256)
foreach(size ${INTRO_ICON_SIZES})
  install(FILES packaging/icons/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${INTRO_PACKAGE_NAME}.png)
endforeach()
if(TARGET intro_com)
  # Where src/platform/dos links it.
  set(INTRO_COM_FILE ${CMAKE_BINARY_DIR}/dos/INTRO.COM)
  install(FILES ${INTRO_COM_FILE} DESTINATION ${intro_data_dir})
endif()
# The page is built by a project of its own; OPTIONAL looks for it at
# install time.
install(FILES ${INTRO_WEB_PAGE} ${INTRO_MAKER_PAGE} DESTINATION ${intro_data_dir} OPTIONAL)
install(FILES README.md ${intro_packaging_dir}/changelog.gz DESTINATION ${intro_doc_dir})
install(FILES LICENSE DESTINATION ${intro_doc_dir} RENAME copyright)

# The package's architecture is the target's, which a cross build does not
# share with the machine building it.
set(intro_debian_architectures x86_64=amd64 AMD64=amd64 aarch64=arm64 arm64=arm64 i686=i386 i386=i386
    armv7l=armhf riscv64=riscv64 ppc64le=ppc64el s390x=s390x)
set(INTRO_DEB_ARCHITECTURE "")
foreach(pair ${intro_debian_architectures})
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 processor)
  if(processor STREQUAL CMAKE_SYSTEM_PROCESSOR)
    list(GET pair 1 INTRO_DEB_ARCHITECTURE)
  endif()
endforeach()
if(NOT INTRO_DEB_ARCHITECTURE AND NOT CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE INTRO_DEB_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT INTRO_DEB_ARCHITECTURE)
  message(FATAL_ERROR "no Debian architecture known for the processor ${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL Unspecified intro_debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PACKAGE_NAME ${INTRO_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DOS VGA bulletin-board advertisement intro on a software PC")
set(CPACK_PACKAGE_DESCRIPTION
    "A re-creation of a short full-screen advertisement intro for a dial-up\n"
    "bulletin-board system: the text screen fades to black, a 320x200 picture\n"
    "with 256 colours fades in, a sine-wave dot scroller and a swarm of 80 balls\n"
    "move in the black band, a key fades it out and three credit lines appear\n"
    "in 80x25 text mode.\n"
    "\n"
    "The intro plays in a window or in a terminal (colour half blocks, or\n"
    "sixel pixel for pixel), runs headless or records itself to an\n"
    "animation file.")
if(TARGET intro_com)
  list(APPEND CPACK_PACKAGE_DESCRIPTION
       "\nThe same intro comes as INTRO.COM, a real-mode DOS program for DOSBox\n"
       "or a PC with a VGA adapter.")
endif()
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${INTRO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${INTRO_DEB_ARCHITECTURE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(INTRO_DEB_FILE_NAME ${INTRO_PACKAGE_NAME}_${PROJECT_VERSION}_${INTRO_DEB_ARCHITECTURE}.deb)
set(CPACK_DEBIAN_FILE_NAME ${INTRO_DEB_FILE_NAME})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
