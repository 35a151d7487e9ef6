# SDL2_mixer as built for the web by scripts/build-web: WAV, MP3 through dr_mp3, Ogg through stb.
# Linked by path: -lSDL2_mixer would silently switch on Emscripten's own port.
if(NOT TARGET SDL2_mixer::SDL2_mixer)
  add_library(SDL2_mixer::SDL2_mixer INTERFACE IMPORTED)
  set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES IMPORTED_NO_SYSTEM TRUE
    INTERFACE_INCLUDE_DIRECTORIES "${NG_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${NG_WEB_PREFIX}/lib/libSDL2_mixer.a;SDL2::SDL2")
endif()
set(SDL2_mixer_FOUND TRUE)
