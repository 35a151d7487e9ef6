# The browser build (scripts/build-web runs it through emcmake): the program alone, linked against
# the libraries scripts/build-web built for the web, as a page in <site>/: index.html around the
# canvas, index.js, index.wasm, the asset tree in packs/, the page's scripts and its service worker.
# No threads, so any static host serves it. The tests, tools, benchmarks and the asset generator stay native.

set(NG_WEB_PREFIX "" CACHE PATH "Where scripts/build-web installed the libraries built for the web")
set(NG_WEB_ASSETS "" CACHE PATH "The asset tree (drawn natively) packaged with the page")
set(NG_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is written")
if(NOT NG_WEB_PREFIX OR NOT EXISTS "${NG_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "NG_WEB_PREFIX must name the libraries built for the web (scripts/build-web does this)")
endif()
if(NOT EXISTS "${NG_WEB_ASSETS}/manifest.txt")
  message(FATAL_ERROR "NG_WEB_ASSETS must name a drawn asset tree (scripts/build-web does this)")
endif()

# Clang warns of hidden overloads, a style the game keeps.
add_compile_options(-Wno-overloaded-virtual)

# Emscripten looks for libraries only under its find roots.
list(PREPEND CMAKE_FIND_ROOT_PATH "${NG_WEB_PREFIX}")
set(SDL2_DIR "${CMAKE_CURRENT_LIST_DIR}/web")
set(SDL2_image_DIR "${CMAKE_CURRENT_LIST_DIR}/web")
set(SDL2_mixer_DIR "${CMAKE_CURRENT_LIST_DIR}/web")
set(tinyxml2_DIR "${NG_WEB_PREFIX}/lib/cmake/tinyxml2")
set(ZLIB_ROOT "${NG_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${NG_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Turns the program target into the page, once game/app has declared it.
function(ng_web_page)
  set(target nebula-guard)
  set(web ${PROJECT_SOURCE_DIR}/web)
  file(MAKE_DIRECTORY ${NG_WEB_SITE})
  # The program's side of the page: the save's sync, the look into the game for the page's scripts.
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/game/app/WebPage.cpp)
  target_link_libraries(${target} PRIVATE game_craft)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${NG_WEB_SITE}
    LINK_DEPENDS "${web}/shell.html;${web}/pre.js;${web}/library-functions.json;${NG_WEB_ASSETS}/manifest.txt")
  target_link_options(${target} PRIVATE
    --shell-file ${web}/shell.html
    --pre-js ${web}/pre.js
    # The page's own file system: the assets at /assets (web/page.js fills it from the packs), the
    # save in IndexedDB.
    -lidbfs.js
    -sFORCE_FILESYSTEM=1
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    # SDL's audio resumes the browser's audio context on the first touch, click or key through
    # autoResumeAudioContext and calls its mixer through dynCall, which nothing else pulls in
    # (named in a file, since CMake would mangle their "$").
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json
    -sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency)
  # The rest of the site around the program: the asset packs, the page's scripts, the icons, the
  # app manifest and the service worker with the build's version (web/make-site.mjs).
  find_program(NG_NODE node REQUIRED)
  find_program(NG_PNGQUANT pngquant REQUIRED)
  file(GLOB_RECURSE page_sources CONFIGURE_DEPENDS ${web}/*.js ${web}/*.mjs ${web}/*.txt ${web}/*.webmanifest)
  list(FILTER page_sources EXCLUDE REGEX "/(node_modules|test)/")
  file(GLOB_RECURSE asset_files ${NG_WEB_ASSETS}/*)
  list(FILTER asset_files EXCLUDE REGEX "/CMakeFiles/|\\.cmake$")
  get_filename_component(icons ${NG_WEB_ASSETS}/../web-icons ABSOLUTE)
  add_custom_command(
    OUTPUT ${NG_WEB_SITE}/packs.json ${NG_WEB_SITE}/sw.js
    COMMAND ${NG_NODE} ${web}/make-site.mjs ${NG_WEB_ASSETS} ${NG_WEB_SITE} ${CMAKE_BINARY_DIR}/lighter-pictures
    DEPENDS ${target} ${page_sources} ${asset_files} ${icons}/icon-512.png
    COMMENT "Laying out the web site (packs, page, service worker)"
    VERBATIM)
  add_custom_target(web-site ALL DEPENDS ${NG_WEB_SITE}/packs.json ${NG_WEB_SITE}/sw.js)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL ng_web_page)
