# The web page and the maker page, products as INTRO.COM is: `intro make`
# embeds the first, the package installs both. Built by the emscripten
# project in this folder, in build/web, with emscripten alone; included by
# the top CMakeLists.txt after the DOS build (the maker page carries
# INTRO.COM) and before `intro make`, which consumes `web_page` and
# INTRO_WEB_BUILD_DIR. Not in
# the sanitizer build nor a cross build, whose programs do not embed it.
if(INTRO_SANITIZE OR CMAKE_CROSSCOMPILING)
  return()
endif()
find_program(INTRO_EMCMAKE emcmake)
if(NOT INTRO_EMCMAKE)
  message(STATUS "emscripten not found: no web page, so intro make refuses (make run installs it)")
  return()
endif()

set(INTRO_WEB_BUILD_DIR ${CMAKE_BINARY_DIR}/web CACHE INTERNAL "")
set(INTRO_WEB_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/build_web.cmake CACHE INTERNAL "")

# Builds the emscripten targets TARGETS in INTRO_WEB_BUILD_DIR, stamped by
# STAMP and rebuilt only when a file of the source tree those targets read
# changes (the script writes them to a depfile). Every such command shares
# the one build folder, so each after the first depends on the page's stamp.
function(intro_web_build stamp)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TARGETS;BYPRODUCTS;DEPENDS")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DWEB_SOURCE=${INTRO_ROOT}/src/hosts/web -DWEB_BUILD=${INTRO_WEB_BUILD_DIR}
            -DEMCMAKE=${INTRO_EMCMAKE} -DNINJA=${CMAKE_MAKE_PROGRAM} -DROOT=${INTRO_ROOT} -DOUTER_BUILD=${CMAKE_BINARY_DIR} -DWERROR=${INTRO_WERROR} -DINTRO_COM=${INTRO_WEB_INTRO_COM}
            "-DTARGETS=${arg_TARGETS}" -DSTAMP=${stamp} -DDEPFILE=${stamp}.d -P ${INTRO_WEB_SCRIPT}
    BYPRODUCTS ${arg_BYPRODUCTS}
    DEPENDS ${INTRO_WEB_SCRIPT} ${INTRO_ROOT}/src/hosts/web/CMakeLists.txt ${arg_DEPENDS}
    DEPFILE ${stamp}.d
    USES_TERMINAL
    COMMENT "Building ${arg_TARGETS} with emscripten"
    VERBATIM)
endfunction()

# The maker page only where there is INTRO.COM (g++ with -m16).
set(INTRO_WEB_INTRO_COM "")
set(page_targets intro_page)
set(page_files ${INTRO_WEB_BUILD_DIR}/intro.html)
if(TARGET intro_com)
  set(INTRO_WEB_INTRO_COM ${INTRO_DOS_DIR}/INTRO.COM)
  list(APPEND page_targets maker_page)
  list(APPEND page_files ${INTRO_WEB_BUILD_DIR}/maker.html)
endif()
set(INTRO_WEB_PAGE_STAMP ${INTRO_WEB_BUILD_DIR}/page.stamp CACHE INTERNAL "")
intro_web_build(${INTRO_WEB_PAGE_STAMP} TARGETS ${page_targets} BYPRODUCTS ${page_files}
                DEPENDS ${INTRO_WEB_INTRO_COM})
add_custom_target(web_page ALL DEPENDS ${INTRO_WEB_PAGE_STAMP})
if(TARGET intro_com)
  add_dependencies(web_page intro_com)
endif()
