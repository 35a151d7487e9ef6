# SDL2_image as built for the web by scripts/build-web: PNG and JPEG through its own stb_image.
# (Its installed config asks for libjpeg and names no SDL2_image::SDL2_image target.)
if(NOT TARGET SDL2_image::SDL2_image)
  add_library(SDL2_image::SDL2_image INTERFACE IMPORTED)
  set_target_properties(SDL2_image::SDL2_image PROPERTIES IMPORTED_NO_SYSTEM TRUE
    INTERFACE_INCLUDE_DIRECTORIES "${NG_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${NG_WEB_PREFIX}/lib/libSDL2_image.a;SDL2::SDL2")
endif()
set(SDL2_image_FOUND TRUE)
