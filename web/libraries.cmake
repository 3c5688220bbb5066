# The browser build's libraries, under the names the native build gets from pkg-config, so the
# targets below them read the same. Each is named by path: a bare -lSDL2_mixer would pick
# emscripten's own port, which wants to download.
set(_libs "${HB_WEB_LIBS}")
if(NOT EXISTS "${_libs}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${_libs}: scripts/web builds them")
endif()

# Header-only libraries come from the host's Debian packages, each folder on its own (the whole
# of /usr/include would bring the host's C library in).
set(_host "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${_host}")
foreach(_dir nlohmann glm CLI tweeny)
  file(CREATE_LINK "/usr/include/${_dir}" "${_host}/${_dir}" SYMBOLIC)
endforeach()

function(hb_web_library name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${A_INCLUDES})
  list(TRANSFORM A_LIBS PREPEND "${_libs}/lib/lib")
  list(TRANSFORM A_LIBS APPEND ".a")
  target_link_libraries(${name} INTERFACE ${A_LIBS})
  target_link_options(${name} INTERFACE ${A_OPTIONS})
endfunction()

hb_web_library(nlohmann_json::nlohmann_json INCLUDES "${_host}")
hb_web_library(glm::glm INCLUDES "${_host}")
hb_web_library(CLI11::CLI11 INCLUDES "${_host}")
hb_web_library(PkgConfig::BULLET INCLUDES "${_libs}/include/bullet" LIBS BulletDynamics BulletCollision LinearMath)
hb_web_library(PkgConfig::SDL2 INCLUDES "${_libs}/include/SDL2" "${_libs}/include" LIBS SDL2
    OPTIONS "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2")
# SDL2_mixer calls two of emscripten's JavaScript helpers that nothing else pulls in. Their names
# start with '$', which no quoting carries through CMake and make intact: they go in a file.
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/mixer-js-functions.json" CONTENT "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
hb_web_library(PkgConfig::SDL2_MIXER INCLUDES "${_libs}/include/SDL2" LIBS SDL2_mixer
    OPTIONS "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/mixer-js-functions.json")
hb_web_library(PkgConfig::SDL2_TTF INCLUDES "${_libs}/include/SDL2" LIBS SDL2_ttf freetype)
hb_web_library(PkgConfig::EPOXY)  # GL comes from <GLES3/gl3.h> here
hb_web_library(PkgConfig::IMGUI INCLUDES "${_libs}/include/imgui" LIBS imgui)

# stb's implementations: Debian's libstb is a host library, so they are compiled here.
# (file(CONFIGURE) writes only a changed file, so configuring again rebuilds nothing.)
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/stb-implementation.c"
     CONTENT "#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image.h>\n#include <stb_image_write.h>\n")
add_library(hb_web_stb STATIC "${CMAKE_BINARY_DIR}/stb-implementation.c")
target_include_directories(hb_web_stb SYSTEM PUBLIC /usr/include/stb)
add_library(PkgConfig::STB ALIAS hb_web_stb)
