#pragma once
// GL for the renderer and the window: libepoxy loads desktop GL 3.3 and GLES 3.0 alike; in the
// browser WebGL 2 is GLES 3.0 and its functions link directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
