#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace hb {

// OpenGL 3.3 core or OpenGL ES 3.0 (one shader set, two version headers), loaded through
// libepoxy. Draws into a multisampled off-screen target, resolves it (for screenshots) and, when
// presenting to a window, copies it to the window's framebuffer. Needs a current context.
// Shapes are shaded flat from screen-space derivatives (no normals to upload), lit by the sun and
// an ambient from the sky's two colours, with slightly darker box edges so blocks read apart.
class GlRenderer final : public Renderer {
public:
    explicit GlRenderer(bool gles, bool presentToWindow);
    ~GlRenderer() override;

    // Compiles the shaders and uploads the meshes; false with a message on failure.
    bool Init(std::string& error);
    void Draw(const RenderFrame& frame) override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

private:
    void EnsureTargets(int w, int h);
    void DeleteTargets();
    void DrawInstances(int mesh, const std::vector<DrawInstance>& list);
    void DrawQuads(const std::vector<DrawQuad>& quads, Vec3 axisA, Vec3 axisB, float softness);
    void DrawInterface(const RenderFrame& frame);
    void UploadAtlas(const UiAtlasView& atlas);

    bool gles_;
    bool present_;
    unsigned meshProgram_ = 0, skyProgram_ = 0, quadProgram_ = 0, uiProgram_ = 0;
    unsigned uiVao_ = 0, uiInstanceVbo_ = 0, atlasTexture_ = 0;
    uint64_t atlasVersion_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::array<unsigned, kMeshKindCount> vao_{}, vbo_{};
    std::array<int, kMeshKindCount> vertexCount_{};
    unsigned instanceVbo_ = 0, quadVao_ = 0, quadVbo_ = 0, quadInstanceVbo_ = 0, skyVao_ = 0;
    unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0, resolveFbo_ = 0, resolveColor_ = 0;
    int width_ = 0, height_ = 0, samples_ = 4;
    // Uniform locations.
    int uMeshViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uCamPos_ = -1, uSkyTopM_ = -1,
        uSkyBottomM_ = -1, uEdges_ = -1;
    int uSkyTop_ = -1, uSkyBottom_ = -1;
    int uQuadViewProj_ = -1, uAxisA_ = -1, uAxisB_ = -1, uSoft_ = -1;
    int uTime_ = -1, uViewport_ = -1, uAtlas_ = -1, uDepthTerms_ = -1;
};

}  // namespace hb
