/*
 * Draws one RenderFrame at a time into a multisampled off-screen target, then resolves it into a
 * single-sample one. Init has to succeed, with a context current, before the first Draw; it builds
 * the programs, vertex layouts and atlas texture that every pass shares. Draw paints sky, opaque
 * shapes, shadows, transparent shapes, particles and interface in that order, because the blended
 * passes test against the depth the opaque shapes leave behind. Each instanced pass refills a
 * streaming buffer and adds to the frame's stats. ReadPixels returns the resolved image of the
 * latest Draw.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gl.h"
#include "engine/render/GlShaders.h"
#include "engine/render/ShapeMeshes.h"

namespace hb {

namespace {

// GLSL wants the version directive ahead of everything else, so this goes in front of the shader
// body. ES fragment shaders have no default float precision and would not compile without one.
std::string Header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// Returns 0 on failure, which GL never uses as a shader name, and leaves the compiler's log in
// error, cut to what fits the buffer. On success the caller owns the shader.
unsigned Compile(GLenum type, const std::string& source, std::string& error) {
    const GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Stops at the first failure with nothing left allocated, so error holds the message of the stage
// that failed.
unsigned Link(bool gles, const char* vs, const char* fs, std::string& error) {
    const GLuint v = Compile(GL_VERTEX_SHADER, Header(gles) + vs, error);
    if (!v) return 0;
    const GLuint f = Compile(GL_FRAGMENT_SHADER, Header(gles) + fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader deleted while attached is only marked; GL frees it together with the program. Both
    // can therefore be released here whether or not the link worked.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void Uniform3(int loc, const Vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }

}  // namespace

GlRenderer::GlRenderer(bool gles, bool presentToWindow) : gles_(gles), present_(presentToWindow) {}

// The context has to be current still. GL ignores the name 0 in its delete calls, so a renderer
// whose Init stopped halfway can be destroyed the same way as a complete one.
GlRenderer::~GlRenderer() {
    DeleteTargets();
    if (meshProgram_) glDeleteProgram(meshProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (quadProgram_) glDeleteProgram(quadProgram_);
    if (uiProgram_) glDeleteProgram(uiProgram_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    glDeleteVertexArrays(kMeshKindCount, vao_.data());
    glDeleteBuffers(kMeshKindCount, vbo_.data());
    const GLuint bufs[] = {instanceVbo_, quadVbo_, quadInstanceVbo_, uiInstanceVbo_};
    glDeleteBuffers(4, bufs);
    const GLuint vaos[] = {quadVao_, skyVao_, uiVao_};
    glDeleteVertexArrays(3, vaos);
}

// Returns at the first failure and leaves whatever was created so far to the destructor. Meant to
// run once per object, since it creates names without releasing earlier ones.
bool GlRenderer::Init(std::string& error) {
    using namespace gl_shaders;
    meshProgram_ = Link(gles_, kMeshVertex, kMeshFragment, error);
    if (!meshProgram_) return false;
    skyProgram_ = Link(gles_, kSkyVertex, kSkyFragment, error);
    if (!skyProgram_) return false;
    quadProgram_ = Link(gles_, kQuadVertex, kQuadFragment, error);
    if (!quadProgram_) return false;
    uiProgram_ = Link(gles_, kUiVertex, kUiFragment, error);
    if (!uiProgram_) return false;

    // A uniform the linker dropped as unused gives -1, and setting location -1 does nothing, so no
    // lookup needs a check. Locations belong to one program and have to be fetched again if it is
    // relinked.
    uMeshViewProj_ = glGetUniformLocation(meshProgram_, "uViewProj");
    uLightDir_ = glGetUniformLocation(meshProgram_, "uLightDir");
    uLightColor_ = glGetUniformLocation(meshProgram_, "uLightColor");
    uCamPos_ = glGetUniformLocation(meshProgram_, "uCamPos");
    uSkyTopM_ = glGetUniformLocation(meshProgram_, "uSkyTop");
    uSkyBottomM_ = glGetUniformLocation(meshProgram_, "uSkyBottom");
    uEdges_ = glGetUniformLocation(meshProgram_, "uEdges");
    uSkyTop_ = glGetUniformLocation(skyProgram_, "uSkyTop");
    uSkyBottom_ = glGetUniformLocation(skyProgram_, "uSkyBottom");
    uQuadViewProj_ = glGetUniformLocation(quadProgram_, "uViewProj");
    uAxisA_ = glGetUniformLocation(quadProgram_, "uAxisA");
    uAxisB_ = glGetUniformLocation(quadProgram_, "uAxisB");
    uSoft_ = glGetUniformLocation(quadProgram_, "uSoft");
    uTime_ = glGetUniformLocation(meshProgram_, "uTime");
    uViewport_ = glGetUniformLocation(uiProgram_, "uViewport");
    uAtlas_ = glGetUniformLocation(uiProgram_, "uAtlas");
    uDepthTerms_ = glGetUniformLocation(uiProgram_, "uDepthTerms");

    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(kMeshKindCount, vao_.data());
    glGenBuffers(kMeshKindCount, vbo_.data());
    // One vertex array per shape: attribute 0 is the position from the shape's own buffer,
    // attributes 2 to 7 come from the instance buffer that all shapes share.
    for (int k = 0; k < kMeshKindCount; ++k) {
        const std::vector<Vec3> verts = BuildUnitMesh(static_cast<MeshKind>(k));
        vertexCount_[k] = static_cast<int>(verts.size());
        glBindVertexArray(vao_[k]);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_[k]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vec3)), verts.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
        // glVertexAttribPointer records the buffer bound at that moment. Binding the instance
        // buffer here redirects the attributes that follow, while attribute 0 keeps the mesh
        // buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (int i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(2 + i);
            // The last argument is a byte offset in pointer form: attribute 5 has i = 3 and starts
            // at byte 48 of each 96-byte DrawInstance.
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                  reinterpret_cast<const void*>(static_cast<uintptr_t>(i * sizeof(Vec4))));
            // Divisor 1 advances the attribute once per instance rather than once per vertex.
            glVertexAttribDivisor(2 + i, 1);
        }
    }
    // The loop above reads an instance as six packed vectors, so a field added to DrawInstance
    // needs a matching attribute here and in the shader.
    static_assert(sizeof(DrawInstance) == 6 * sizeof(Vec4));

    // Two triangles that make a unit square centred on the origin. The six corners are the vertex
    // count DrawQuads and DrawInterface pass to GL.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &quadInstanceVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, quadInstanceVbo_);
    // Attributes 1 and 2 read the first 32 bytes of each DrawQuad as two vectors; the stride is
    // the whole struct.
    for (int i = 0; i < 2; ++i) {
        glEnableVertexAttribArray(1 + i);
        glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(DrawQuad),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(i * sizeof(Vec4))));
        glVertexAttribDivisor(1 + i, 1);
    }
    // The sky has no vertex attributes, but a core profile refuses to draw without a vertex array
    // bound, so it gets an empty one.
    glGenVertexArrays(1, &skyVao_);

    // The interface: the same unit corners, five vectors a quad.
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiInstanceVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, uiInstanceVbo_);
    // Attributes 1 to 5 take the five vectors of a UiQuad; the last starts at byte 64 of 80.
    for (int i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(1 + i);
        glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(UiQuad),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(i * sizeof(Vec4))));
        glVertexAttribDivisor(1 + i, 1);
    }
    static_assert(sizeof(UiQuad) == 5 * sizeof(Vec4));
    glBindVertexArray(0);
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // GL's default minifying filter expects mipmaps. This texture only has level 0 and would count
    // as incomplete, so the filter has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Up to four samples, or fewer if the driver offers fewer: a maximum of 8 gives 4, a maximum
    // of 2 gives 2. With 0 the storage is plain single-sample.
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::clamp(maxSamples, 0, 4);
    // GL keeps an error until it is asked for, so this one query covers all the setup above. An
    // error raised before Init and not yet collected would show up here too.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

// EnsureTargets creates all five names together, so testing one of each kind is enough. Zeroing
// them makes the next EnsureTargets rebuild and ReadPixels refuse until then.
void GlRenderer::DeleteTargets() {
    const GLuint fbos[] = {msFbo_, resolveFbo_};
    const GLuint rbs[] = {msColor_, msDepth_, resolveColor_};
    if (msFbo_) glDeleteFramebuffers(2, fbos);
    if (msColor_) glDeleteRenderbuffers(3, rbs);
    msFbo_ = resolveFbo_ = msColor_ = msDepth_ = resolveColor_ = 0;
}

// Rebuilds only when the size changes or no target exists yet. After a rebuild the resolve
// framebuffer is left bound, so the caller has to bind the one it wants to draw into.
void GlRenderer::EnsureTargets(int w, int h) {
    if (w == width_ && h == height_ && msFbo_) return;
    DeleteTargets();
    width_ = w;
    height_ = h;
    glGenFramebuffers(1, &msFbo_);
    glGenRenderbuffers(1, &msColor_);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    // Colour and depth need the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);

    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    // Same size and format as the multisampled colour, which GLES 3.0 demands for a resolving
    // blit. It is single-sampled because glReadPixels cannot read a multisampled framebuffer.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
}

// Draws all instances of one shape in a single call. meshProgram_ has to be in use, as the uniform
// is set on the current program.
void GlRenderer::DrawInstances(int mesh, const std::vector<DrawInstance>& list) {
    if (list.empty()) return;
    glUniform1f(uEdges_, mesh == static_cast<int>(MeshKind::Box) ? 1.0f : 0.0f);
    glBindVertexArray(vao_[mesh]);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Replacing the whole store lets the driver hand out fresh memory while earlier draws still
    // read the old contents, so one buffer can serve shape after shape within a frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(DrawInstance)), list.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount_[mesh], static_cast<GLsizei>(list.size()));
    ++stats_.drawCalls;
    stats_.instances += list.size();
}

// The two axes set the plane the quads lie in: world x and z for shadows on the ground, the
// camera's right and up for particles. quadProgram_ has to be in use, with its matrix already set.
void GlRenderer::DrawQuads(const std::vector<DrawQuad>& quads, Vec3 axisA, Vec3 axisB, float softness) {
    if (quads.empty()) return;
    Uniform3(uAxisA_, axisA);
    Uniform3(uAxisB_, axisB);
    glUniform1f(uSoft_, softness);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadInstanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(DrawQuad)), quads.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(quads.size()));
    ++stats_.drawCalls;
    stats_.instances += quads.size();
}

// Sends the atlas only when its version differs from the one uploaded last. atlasVersion_ starts
// at 0, so versions have to move off 0 before a first upload happens.
void GlRenderer::UploadAtlas(const UiAtlasView& atlas) {
    if (!atlas.pixels || atlas.width <= 0 || atlas.version == atlasVersion_) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are one byte a pixel with no padding. With the default alignment of 4, GL would read a
    // 510-pixel row as 512 bytes and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlas.width != atlasWidth_ || atlas.height != atlasHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels->data());
        atlasWidth_ = atlas.width;
        atlasHeight_ = atlas.height;
    } else {
        // Only the band of rows changed since the version uploaded last (a new glyph is a few
        // rows, the whole atlas 4 MB).
        int from = 0, to = atlas.height - 1;
        // Trims unchanged rows from both ends. If version 7 was uploaded last and six rows carry
        // 3, 8, 3, 9, 2, 1, the band is rows 1 to 3, with the unchanged row 2 sent along. Without
        // one version per row the whole height is sent.
        if (atlas.rowVersions && static_cast<int>(atlas.rowVersions->size()) == atlas.height) {
            const auto& rows = *atlas.rowVersions;
            while (from < atlas.height && rows[static_cast<std::size_t>(from)] <= atlasVersion_) ++from;
            while (to >= from && rows[static_cast<std::size_t>(to)] <= atlasVersion_) --to;
        }
        // If no row is newer, from ends at the height and to one below it, so nothing is sent, yet
        // the new version is still recorded.
        if (from <= to)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, atlas.width, to - from + 1, GL_RED, GL_UNSIGNED_BYTE,
                            atlas.pixels->data() + static_cast<std::size_t>(from) * static_cast<std::size_t>(atlas.width));
    }
    atlasVersion_ = atlas.version;
}

// Draws all interface quads in one call, in list order. A frame without any also skips the atlas
// upload; the next upload still catches up, since it compares rows with the version last sent.
void GlRenderer::DrawInterface(const RenderFrame& f) {
    if (f.ui.empty()) return;
    UploadAtlas(f.uiAtlas);
    // Tested against the scene's depth, never written: world quads hide behind what is in front
    // of them, screen quads (at the near plane) always pass, and later quads still lie on top.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target stays opaque: alpha 0.5 over 1 gives 0.5 + 0.5 = 1,
    // where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    glUniform2f(uViewport_, f.viewport.x, f.viewport.y);
    const Mat4& p = f.projection;
    // The matrix is indexed column first. These four terms turn a view-space z into clip z
    // (p[2][2] * z + p[3][2]) and clip w (p[2][3] * z + p[3][3]), enough to get a depth from a
    // distance alone.
    glUniform4f(uDepthTerms_, p[2][2], p[3][2], p[2][3], p[3][3]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // A sampler takes the texture unit's index, not the texture's name.
    glUniform1i(uAtlas_, 0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiInstanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.ui.size() * sizeof(UiQuad)), f.ui.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(f.ui.size()));
    ++stats_.drawCalls;
    stats_.instances += f.ui.size();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::Draw(const RenderFrame& f) {
    stats_ = {};
    // A viewport without area, as a minimised window may give, still gets a 1 by 1 target, since
    // attachments of zero size make a framebuffer incomplete.
    const int w = std::max(1, static_cast<int>(f.viewport.x));
    const int h = std::max(1, static_cast<int>(f.viewport.y));
    EnsureTargets(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
    glViewport(0, 0, w, h);
    // Both sides of a triangle are drawn, so winding order does not matter.
    glDisable(GL_CULL_FACE);
    // glClear obeys the depth mask; with it off, the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(f.skyBottom.x, f.skyBottom.y, f.skyBottom.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Sky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(skyProgram_);
    Uniform3(uSkyTop_, f.skyTop);
    Uniform3(uSkyBottom_, f.skyBottom);
    glBindVertexArray(skyVao_);
    // With the depth test off GL writes no depth either, so the cleared depth is still intact for
    // the shapes.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;

    const Mat4 viewProj = f.projection * f.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(uMeshViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    // The direction must not be zero, as normalizing it would give NaN and spoil the lighting.
    Uniform3(uLightDir_, glm::normalize(f.lightDirection));
    Uniform3(uLightColor_, f.lightColor);
    Uniform3(uCamPos_, f.cameraPosition);
    Uniform3(uSkyTopM_, f.skyTop);
    Uniform3(uSkyBottomM_, f.skyBottom);
    glUniform1f(uTime_, f.time);
    for (int k = 0; k < kMeshKindCount; ++k) DrawInstances(k, f.opaque[k]);

    // Blended from here on; nothing blended writes depth.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(quadProgram_);
    glUniformMatrix4fv(uQuadViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the shadows slightly towards the camera, so a quad lying on a surface
    // passes the depth test instead of flickering against it.
    glPolygonOffset(-1.0f, -4.0f);
    DrawQuads(f.shadows, Vec3(1, 0, 0), Vec3(0, 0, 1), 0.15f);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Uniform values stay with their program, so the matrix, light and sky colours set for the
    // opaque pass still hold.
    glUseProgram(meshProgram_);
    glUniform1f(uTime_, f.time);
    // Nothing is sorted here: shapes blend kind by kind, and within a kind in the order of the
    // list.
    for (int k = 0; k < kMeshKindCount; ++k) DrawInstances(k, f.transparent[k]);

    glUseProgram(quadProgram_);
    DrawQuads(f.particles, f.cameraRight, f.cameraUp, 0.55f);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawInterface(f);
    glBindVertexArray(0);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Blitting from the multisampled target averages the samples. Source and destination
    // rectangles must match, as a resolve cannot scale in GLES 3.0.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (present_) {
        // The window gets a copy of the resolved image, so ReadPixels can still fetch the frame
        // afterwards.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Gives the last drawn frame as tightly packed RGBA, top row first, in the size of the targets.
// Returns false before the first Draw, leaving the arguments untouched.
bool GlRenderer::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!resolveFbo_) return false;
    width = width_;
    height = height_;
    rgba.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps row y with its mirror and stops at the middle: with height 5, rows 0 and 4 then 1 and
    // 3 trade places and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Covers every error recorded since the last query, so one raised during an earlier Draw makes
    // this false as well.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace hb
