// The drag-follow rule shared by DragCom and the draggable props: at the press the element keeps its
// distance to the finger, measured in a parent rectangle, and keeps it on every drag step.
#pragma once

#include "engine/core/math.h"
#include "engine/core/node.h"

/// The rectangle a drag is measured in: `space` when set, else the element's parent.
engine::Node* DragSpace(const engine::Ref<engine::Node>& space, const engine::Node* element);

/// At the press: `offset` = element position - the press point in `space`; false (offset untouched)
/// when the point has no local position there.
bool DragFollowPress(const engine::Node* space, const engine::Node* element, engine::Vec2 screen,
                     engine::Vec2& offset);

/// On a drag step: element position = the pointer point in `space` + `offset`; false (nothing moves)
/// when the point has no local position there.
bool DragFollowStep(const engine::Node* space, engine::Node* element, engine::Vec2 screen,
                    engine::Vec2 offset);
