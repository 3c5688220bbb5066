/*
 * Assembles GameObject trees for interface tests, starting from a canvas root that the caller
 * owns. The add helpers return a raw pointer to the new child, which can be the parent in the next
 * call, so nesting follows the order of calls.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace hb::test {

// Builders for small interface trees, detached until a scene instantiates them.
inline std::unique_ptr<GameObject> CanvasTree(const std::string& name, int sortingOrder = 0) {
    auto root = std::make_unique<GameObject>(name);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

inline GameObject* AddRect(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = parent->AddChild(name);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = anchoredPosition;
    rt->sizeDelta = sizeDelta;
    rt->pivot = pivot;
    return o;
}

// A rectangle with a raycast-target image: something a finger can hit.
inline GameObject* AddTarget(GameObject* parent, const std::string& name, Vec2 anchoredPosition, Vec2 size) {
    // Both anchors meet at the parent's centre, so nothing stretches with the parent: a size of
    // {100, 40} is passed on unchanged as sizeDelta.
    GameObject* o = AddRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, anchoredPosition, size);
    o->AddComponent<Image>();
    return o;
}

}  // namespace hb::test
