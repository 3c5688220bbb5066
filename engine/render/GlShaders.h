#pragma once

namespace hb::gl_shaders {

// Shader bodies shared by desktop GL 3.3 core and GLES 3.0; the renderer puts the version line
// (and the ES precision lines) in front.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace hb::gl_shaders
