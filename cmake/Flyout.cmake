# flyout_library(name dir...) : a static library of every .cpp under the given folders.
function(flyout_library name)
  set(srcs)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
endfunction()

# flyout_test(name LIBS libs... DIRS dirs... [ENV vars...]) : one GoogleTest binary over every
# .cpp in the folders; ENV sets environment variables for its tests.
function(flyout_test name)
  cmake_parse_arguments(T "" "" "LIBS;DIRS;ENV" ${ARGN})
  set(srcs)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    FLYOUT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" FLYOUT_BUILD_DIR="${CMAKE_BINARY_DIR}")
  if(T_ENV)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 ENVIRONMENT "${T_ENV}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endif()
endfunction()

# flyout_embed_shaders(target) : the GL renderer's shader files as string constants in
# <build>/generated/backends/gl/shaders.h, regenerated when a shader changes.
function(flyout_embed_shaders target)
  file(GLOB shaders CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/backends/gl/shaders/*.vert ${CMAKE_SOURCE_DIR}/backends/gl/shaders/*.frag)
  list(SORT shaders)
  set(out ${CMAKE_BINARY_DIR}/generated/backends/gl/shaders.h)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DNAMESPACE=fx::gl::shaders -P ${CMAKE_SOURCE_DIR}/cmake/EmbedShaders.cmake ${shaders}
    DEPENDS ${shaders} ${CMAKE_SOURCE_DIR}/cmake/EmbedShaders.cmake
    COMMENT "Embedding the GL shaders")
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()
