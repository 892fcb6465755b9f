# Run as `cmake -P` by intro_web_build (web_page.cmake): configures the
# emscripten project WEB_SOURCE in WEB_BUILD, with warnings as errors if
# WERROR and the maker page carrying INTRO_COM if given, when it has no
# build or other options (its own build configures itself again when its
# CMake files change), builds TARGETS there, touches
# STAMP, and writes DEPFILE: every file under ROOT, outside the build
# folder OUTER_BUILD, that those targets were made from (sources, the headers they
# included, assets, the project's CMake files), so that the outer build
# runs this again only when one of them changes.
set(ENV{NODE_PATH} /usr/share/nodejs) # emscripten's optimiser finds Debian's acorn only so
# Configured again when the options differ from the last configuration's.
set(options -DCMAKE_BUILD_TYPE=Release -DINTRO_WERROR=${WERROR} -DINTRO_COM_FILE=${INTRO_COM})
set(configured "")
if(EXISTS ${WEB_BUILD}/configured-with.txt)
  file(READ ${WEB_BUILD}/configured-with.txt configured)
endif()
if(NOT EXISTS ${WEB_BUILD}/build.ninja OR NOT configured STREQUAL "${options}")
  find_program(node node REQUIRED)
  execute_process(
    COMMAND ${EMCMAKE} ${CMAKE_COMMAND} -S ${WEB_SOURCE} -B ${WEB_BUILD} -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA}
            ${options} "-DCMAKE_CROSSCOMPILING_EMULATOR=${node}\;--no-experimental-fetch"
    OUTPUT_FILE ${WEB_BUILD}-configure.log ERROR_FILE ${WEB_BUILD}-configure.log
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE ${WEB_BUILD}/build.ninja)
    message(FATAL_ERROR "configuring the web build failed: see ${WEB_BUILD}-configure.log")
  endif()
  file(WRITE ${WEB_BUILD}/configured-with.txt "${options}")
endif()
execute_process(COMMAND ${NINJA} -C ${WEB_BUILD} ${TARGETS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the web build of ${TARGETS} failed")
endif()

# The manifest's inputs, then the headers each object's compilation read.
execute_process(COMMAND ${NINJA} -C ${WEB_BUILD} -t inputs ${TARGETS}
                OUTPUT_VARIABLE inputs COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" inputs "${inputs}")
set(objects ${inputs})
list(FILTER objects INCLUDE REGEX "\\.o$")
execute_process(COMMAND ${NINJA} -C ${WEB_BUILD} -t deps ${objects}
                OUTPUT_VARIABLE deps COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "[^\n]*#deps[^\n]*\n" "" deps "${deps}")
string(REPLACE "\n" ";" deps "${deps}")
execute_process(COMMAND ${NINJA} -C ${WEB_BUILD} -t query build.ninja
                OUTPUT_VARIABLE manifest COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "[ \t|]+" ";" manifest "${manifest}")
string(REPLACE "\n" ";" manifest "${manifest}")

set(files "")
foreach(file IN LISTS inputs deps manifest)
  string(STRIP "${file}" file)
  if(file STREQUAL "")
    continue()
  endif()
  cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${WEB_BUILD} NORMALIZE)
  cmake_path(IS_PREFIX ROOT ${file} in_tree)
  cmake_path(IS_PREFIX OUTER_BUILD ${file} in_build)
  if(in_tree AND NOT in_build AND EXISTS ${file})
    string(REPLACE " " "\\ " file "${file}")
    list(APPEND files ${file})
  endif()
endforeach()
list(REMOVE_DUPLICATES files)
list(SORT files)
list(JOIN files " \\\n  " files)
file(WRITE ${DEPFILE}.new "${STAMP}: \\\n  ${files}\n")
file(RENAME ${DEPFILE}.new ${DEPFILE})
file(TOUCH ${STAMP})
