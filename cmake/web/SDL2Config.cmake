# SDL2 as built for the web by scripts/build-web (static, no threads), under the targets the engine
# links; the archives are linked by path (a -lSDL2 flag would switch on Emscripten's own port).
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_NO_SYSTEM TRUE
    INTERFACE_INCLUDE_DIRECTORIES "${NG_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${NG_WEB_PREFIX}/lib/libSDL2.a")
endif()
set(SDL2_FOUND TRUE)
