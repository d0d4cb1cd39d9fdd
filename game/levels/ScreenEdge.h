// Pieces dragged "off the screen". A finger cannot leave the screen, so a piece counts as gone once
// its far side reaches the threshold, wherever on the piece it is held.
#pragma once

namespace engine {
class Node;
}

/// True when |local x| + half the piece's scaled width reaches `edgeX`.
bool ReachesScreenEdge(const engine::Node* piece, float edgeX);
