#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/Shape.h"

namespace hb {

class Material;
class BodyRenderer;

// Draws one primitive shape at its object's pose. With no material of its own it is a limb of
// the nearest BodyRenderer above it and takes that body's material (hidden while that body
// renderer is off).
class MeshRenderer : public Component {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    ShapeKind shape = ShapeKind::Box;
    Vec3 size{1.0f};
    Vec3 center{0.0f};  // local offset of the shape from the object's origin
    bool castShadows = false;
    bool receiveShadows = true;
    // The shared material (an asset from data, "@materials/x"); null for a body's limb.
    const Material* sharedMaterial = nullptr;
    // Drawn this much opaque (1: as its material says). Below 1 it is blended: a wall between the
    // camera and the hero is seen through.
    float fade = 1.0f;

    const char* TypeName() const override { return "MeshRenderer"; }

    // The material swap: a new shared material, dropping any own copy.
    void SetMaterial(const Material* material);
    // This renderer's own copy, made from the shared one on first use, for per-object changes
    // (a gauge's "_FillAmount"). For a limb it is the body's copy. Null with no material at all.
    Material* material();
    // What is drawn: the own copy, else the shared material, else the body's.
    const Material* EffectiveMaterial() const;
    // The body this limb belongs to (null for a renderer with a material of its own).
    BodyRenderer* body() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Not drawn in the frame it is destroyed in.
    void OnBecameInert() override { OnDisable(); }

private:
    std::unique_ptr<Material> instance_;
    mutable Ref<BodyRenderer> body_;
    mutable bool bodyResolved_ = false;
};

}  // namespace hb
