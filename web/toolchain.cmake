# The browser build: Debian's emscripten (what emcmake would pass), and where scripts/web keeps the
# libraries it built for it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(DEFINED ENV{HB_WEB_LIBS})
  set(HB_WEB_LIBS "$ENV{HB_WEB_LIBS}" CACHE PATH "Libraries built for the browser by scripts/web" FORCE)
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(HB_WEB_LIBS "$ENV{XDG_CACHE_HOME}/hangblade-web/libs" CACHE PATH "Libraries built for the browser by scripts/web")
else()
  set(HB_WEB_LIBS "$ENV{HOME}/.cache/hangblade-web/libs" CACHE PATH "Libraries built for the browser by scripts/web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${HB_WEB_LIBS}")
# Components register themselves from static initialisers: their archives are linked whole.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
