#pragma once
// Runs the layout of a subtree: fitters size from the leaves up, groups place from the root
// down, twice so sizes that depend on placement settle.
//
// In LateUpdate the outermost layout of a subtree rebuilds it only when something it reads has
// changed since it last settled: a rectangle in it (rectangles mark themselves dirty, see
// RectTransform.h) or one of the reads that no rectangle reports, which it keeps and compares
// each frame: the fields of its layout components and elements, the order of its groups'
// children and the preferred sizes of the graphics it measured. A layout that its second pass
// still moved has not settled and goes again at the next call, as it used to every frame.

#include "engine/core/Math.h"

namespace engine {

class Component;
class LayoutElement;
class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Rebuilds the component's subtree unless a layout above it will rebuild it anyway, or
    // nothing it reads has changed since it last settled.
    static void RebuildIfOutermost(const Component& layout);
    // Subtree rebuilds so far, forced or not: a settled layout adds none.
    static long rebuildCount();

    // Layout code notes here what it read that no rectangle reports; kept while a layout
    // settles, ignored otherwise.
    static void NoteElement(const LayoutElement& element);
    static void NoteGraphicSize(const RectTransform& rect, Vector2 size);
};

}  // namespace engine
