# Project-wide build helpers.

add_compile_options(-Wall -Wextra -Wpedantic)

if(NG_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# RapidJSON's own arithmetic trips two of clang's checks (pointer and exponent overflow; see the
# list); our code stays checked.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (NG_SANITIZE OR NG_FUZZ))
  add_compile_options(-fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/cmake/rapidjson-ubsan.ignorelist)
endif()

# Adds every immediate subdirectory of the current source folder that has a CMakeLists.txt,
# so a new module only needs its own folder.
function(ng_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Each library's headers are included from the repository root ("engine/core/Ref.h"), but a target
# sees only the folders of the libraries it links: a library publishes its own folder through
# <build>/include/<library>/<folder>, a link to the source folder. An include of a folder the target
# does not link fails to compile; tests/include-rules checks the finer rules (docs/modules.md).
function(ng_publish_folder target scope)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
  # Stack traces, debuggers and __FILE__ name the header's place in the source tree.
  target_compile_options(${target} ${scope} -ffile-prefix-map=${root}=${PROJECT_SOURCE_DIR})
endfunction()

# ng_library(NAME SOURCES... [DEPS targets...] [PRIVATE_DEPS targets...]) — a static library of the
# current folder. DEPS are what its headers include (users see them too); PRIVATE_DEPS are what
# only its sources include.
function(ng_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  ng_publish_folder(${name} PUBLIC)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# ng_gb2312_sources(OUT_VAR SOURCES...) — converts each UTF-8 *.cpp.in of the current folder to a
# .cpp holding its texts as GB2312 bytes (generated/<name>.cpp) and appends the results to OUT_VAR.
function(ng_gb2312_sources out_var)
  set(script ${PROJECT_SOURCE_DIR}/game/data/EmbedGB2312.cmake)
  set(outputs ${${out_var}})
  foreach(source IN LISTS ARGN)
    get_filename_component(source ${source} ABSOLUTE)
    get_filename_component(name ${source} NAME_WE)
    get_filename_component(file ${source} NAME)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated/${name}.cpp)
    add_custom_command(
      OUTPUT ${generated}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${generated} -DICONV=${NG_ICONV} -P ${script}
      DEPENDS ${source} ${script}
      COMMENT "Converting ${file} to GB2312"
      VERBATIM)
    list(APPEND outputs ${generated})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()

# The asset tree the game and the tests read.
if(NOT NG_ASSET_ROOT)
  set(NG_ASSET_ROOT ${CMAKE_BINARY_DIR}/assets)
endif()

# ng_test(NAME SOURCES... [DEPS targets...]) — a GoogleTest binary in build/bin, registered with ctest.
if(NOT EMSCRIPTEN)   # the browser build has no tests
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
# Tests see their own tree ("tests/assets/AssetFiles.h") besides what they link.
set(NG_TEST_INCLUDE ${CMAKE_BINARY_DIR}/include/tests)
file(MAKE_DIRECTORY ${NG_TEST_INCLUDE})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests ${NG_TEST_INCLUDE}/tests SYMBOLIC)
function(ng_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${NG_TEST_INCLUDE})
  target_compile_options(${name} PRIVATE -ffile-prefix-map=${NG_TEST_INCLUDE}=${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
                       PROPERTIES ENVIRONMENT "NG_ASSET_ROOT=${NG_ASSET_ROOT};LC_ALL=C")
endfunction()


# ng_engine_module(NAME SOURCES... [DEPS ...] [PRIVATE_DEPS ...]) — one engine module; the `engine`
# target links every module declared this way.
function(ng_engine_module name)
  ng_library(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY NG_ENGINE_MODULES ${name})
endfunction()

if(NG_FUZZ)
  # Coverage for everything the fuzz targets link; the targets add the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
