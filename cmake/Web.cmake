# The browser build (emcmake): the engine, the game, the GL renderer and backends/web as
# WebAssembly, a node build of the command line for comparisons, and the unit suites under node.
# Generated content (levels, sounds, sprite atlas) comes from the native build's assets folder.
set(FLYOUT_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "The native build's assets folder")
set(FLYOUT_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wno-unused-parameter -fwasm-exceptions)
if(FLYOUT_WERROR)
  add_compile_options(-Werror)
endif()
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# Built at -O2: after brotli -O3, -O2 and link-time optimisation send the same bytes within 1%,
# and link-time optimisation made every unit suite's link redo the whole game's code generation
# (minutes each); -Oz would be smaller still but slows the play (see docs/web-load.md). Every
# browser that has WebGL2 also has the instructions for float-to-integer conversion without
# traps and sign extension, which spare the code their slow emulations (bulk memory would make
# this emscripten keep thread-local storage, which a build without threads cannot link).
set(FLYOUT_WEB_FEATURES -mnontrapping-fptoint -msign-ext)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(${FLYOUT_WEB_FEATURES})
add_link_options(${FLYOUT_WEB_FEATURES})

# Debian's header-only libraries, seen through a folder of their own so that the rest of the
# host's /usr/include never mixes with emscripten's system headers.
set(FLYOUT_WEB_SYSINC ${CMAKE_BINARY_DIR}/sysinc)
file(MAKE_DIRECTORY ${FLYOUT_WEB_SYSINC}/GL)
foreach(dir glm nlohmann stb)
  if(NOT EXISTS ${FLYOUT_WEB_SYSINC}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${FLYOUT_WEB_SYSINC}/${dir} SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS ${FLYOUT_WEB_SYSINC}/GL/glcorearb.h)
  file(CREATE_LINK /usr/include/GL/glcorearb.h ${FLYOUT_WEB_SYSINC}/GL/glcorearb.h SYMBOLIC)
endif()

include(cmake/Flyout.cmake)

flyout_library(flyout_engine engine)
target_include_directories(flyout_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(flyout_engine SYSTEM PUBLIC ${FLYOUT_WEB_SYSINC} ${FLYOUT_WEB_SYSINC}/stb)
flyout_library(flyout_headless backends/headless)
target_link_libraries(flyout_headless PUBLIC flyout_engine)
flyout_library(flyout_backend_desktop backends/desktop)
target_link_libraries(flyout_backend_desktop PUBLIC flyout_engine)
flyout_library(flyout_game_core game/core game/data game/platform game/demo)
target_link_libraries(flyout_game_core PUBLIC flyout_engine)
flyout_library(flyout_game_puzzle game/puzzle game/aids)
target_link_libraries(flyout_game_puzzle PUBLIC flyout_game_core)
flyout_library(flyout_game_screens game/screens game/scenes)
target_link_libraries(flyout_game_screens PUBLIC flyout_game_puzzle)
flyout_library(flyout_gl backends/gl)
flyout_embed_shaders(flyout_gl)
target_link_libraries(flyout_gl PUBLIC flyout_engine)
flyout_library(flyout_web backends/web)
target_link_libraries(flyout_web PUBLIC flyout_engine)
add_library(flyout_web_input ALIAS flyout_web)

set(FLYOUT_APP_COMMON ${CMAKE_SOURCE_DIR}/app/Options.cpp ${CMAKE_SOURCE_DIR}/app/Bot.cpp ${CMAKE_SOURCE_DIR}/app/BotRun.cpp)
set(FLYOUT_PRE_JS ${CMAKE_SOURCE_DIR}/backends/web/flyout_pre.js)

# ---- the page's files: every asset by address, the few needed before the first frame packed
add_custom_target(flyout_web_assets
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${FLYOUT_WEB_SITE}/assets ${CMAKE_BINARY_DIR}/preload
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${FLYOUT_WEB_ASSETS} ${FLYOUT_WEB_SITE}/assets
  # the page fetches each level on its own: the desktop's one-file level archive stays out
  COMMAND ${CMAKE_COMMAND} -E rm -f ${FLYOUT_WEB_SITE}/assets/Levels.pack
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/preload/assets
  COMMAND ${CMAKE_COMMAND} -E copy ${FLYOUT_WEB_ASSETS}/settings.json ${CMAKE_BINARY_DIR}/preload/assets/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${FLYOUT_WEB_ASSETS}/Cfgs ${CMAKE_BINARY_DIR}/preload/assets/Cfgs
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${FLYOUT_WEB_ASSETS}/Cubes ${CMAKE_BINARY_DIR}/preload/assets/Cubes
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${FLYOUT_WEB_ASSETS}/Interface ${CMAKE_BINARY_DIR}/preload/assets/Interface
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${FLYOUT_WEB_ASSETS}/Sprites ${CMAKE_BINARY_DIR}/preload/assets/Sprites
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${FLYOUT_WEB_ASSETS}/Fonts ${CMAKE_BINARY_DIR}/preload/assets/Fonts
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/site ${FLYOUT_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/node_modules/@noble/ciphers ${FLYOUT_WEB_SITE}/noble/ciphers
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/node_modules/@noble/hashes ${FLYOUT_WEB_SITE}/noble/hashes
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/art/icon_play.svg ${FLYOUT_WEB_SITE}/icon.svg
  COMMAND rsvg-convert -w 192 -h 192 ${CMAKE_SOURCE_DIR}/assets/art/icon_play.svg -o ${FLYOUT_WEB_SITE}/icon-192.png
  COMMAND rsvg-convert -w 512 -h 512 ${CMAKE_SOURCE_DIR}/assets/art/icon_play.svg -o ${FLYOUT_WEB_SITE}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -DSITE=${FLYOUT_WEB_SITE} -P ${CMAKE_SOURCE_DIR}/cmake/WebOfflineList.cmake
  COMMENT "Staging the page and its assets")

# ---- the game in the page
add_executable(flyout ${CMAKE_SOURCE_DIR}/app/Web.cpp ${FLYOUT_APP_COMMON})
target_link_libraries(flyout PRIVATE flyout_game_screens flyout_gl flyout_web)
set_target_properties(flyout PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FLYOUT_WEB_SITE})
target_link_options(flyout PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=_main,_flyout_host_message,_flyout_probe,_flyout_online,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
  --pre-js ${FLYOUT_PRE_JS}
  --preload-file ${CMAKE_BINARY_DIR}/preload/assets@/assets)
set_property(TARGET flyout APPEND PROPERTY LINK_DEPENDS ${FLYOUT_PRE_JS})
add_dependencies(flyout flyout_web_assets)

# ---- the page's files squeezed once at build time: brotli and gzip copies beside each file,
# which the page's server (make web-run) sends to browsers that take them
add_custom_target(flyout-site ALL
  COMMAND node ${CMAKE_SOURCE_DIR}/scripts/precompress.mjs ${FLYOUT_WEB_SITE}
  COMMENT "Compressing the page's files")
add_dependencies(flyout-site flyout)

# ---- the command line under node (headless, the real file system), for comparisons
add_executable(flyout-node ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/Headless.cpp ${CMAKE_SOURCE_DIR}/app/Layout.cpp ${CMAKE_SOURCE_DIR}/app/DesktopStub.cpp
  ${CMAKE_SOURCE_DIR}/app/Demo.cpp ${FLYOUT_APP_COMMON})
target_link_libraries(flyout-node PRIVATE flyout_game_screens flyout_headless flyout_backend_desktop)
target_link_options(flyout-node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 --pre-js ${FLYOUT_PRE_JS})
set_property(TARGET flyout-node APPEND PROPERTY LINK_DEPENDS ${FLYOUT_PRE_JS})

# ---- the unit suites under node
if(FLYOUT_TESTS AND EXISTS /usr/src/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(t gtest gtest_main gmock)
    target_compile_options(${t} PRIVATE -Wno-error)
  endforeach()
  function(gtest_discover_tests)
  endfunction()
  # (SHELL: keeps the second --pre-js: CMake folds repeated options into one)
  set(FLYOUT_WEB_TEST_LINK -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=64MB
    "SHELL:--pre-js ${FLYOUT_PRE_JS}" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/backends/web/suite_pre.js")
  flyout_test(test_engine LIBS flyout_engine flyout_headless DIRS tests/engine tests/support)
  flyout_test(test_game_core LIBS flyout_game_core flyout_headless flyout_backend_desktop DIRS tests/game/core tests/game/data tests/game/platform tests/game/demo tests/support)
  flyout_test(test_game_puzzle LIBS flyout_game_puzzle flyout_headless DIRS tests/game/puzzle tests/game/aids tests/support)
  flyout_test(test_game_screens LIBS flyout_game_screens flyout_headless flyout_backend_desktop DIRS tests/game/screens tests/game/scenes tests/support)
  flyout_test(test_web LIBS flyout_web DIRS tests/web)
  foreach(t test_engine test_game_core test_game_puzzle test_game_screens test_web)
    if(TARGET ${t})
      target_link_options(${t} PRIVATE ${FLYOUT_WEB_TEST_LINK})
    endif()
  endforeach()
endif()
