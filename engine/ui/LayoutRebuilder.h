#pragma once
// Runs the layout of a subtree at once: fitters size from the leaves up, groups place from the
// root down, twice so sizes that depend on placement settle.

namespace engine {

class Component;
class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Rebuilds the component's subtree unless a layout above it will rebuild it anyway.
    static void RebuildIfOutermost(const Component& layout);
};

}  // namespace engine
