#pragma once
// Forced ahead of Dear ImGui's OpenGL 3 backend when it is built: one build serves GL 3.3 core and
// GLES 3.0 alike. Its GLES flavour keeps to the calls both have; epoxy resolves them for whichever
// context is current, so the system's GLES header is not wanted, and glPolygonMode (desktop only)
// must not be reached for just because epoxy defines its constant.
#define IMGUI_IMPL_OPENGL_ES3
#define IMGUI_IMPL_OPENGL_LOADER_CUSTOM
#include <epoxy/gl.h>
#define __gles2_gl3_h_ 1
#undef GL_POLYGON_MODE
