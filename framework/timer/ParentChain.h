#pragma once
// Walking up parent links that authored content may have tied into a ring (a group under a group
// that is under the first). Both walks stop at a ring instead of following it for ever.
#include <algorithm>
#include <vector>

namespace ZelvoEngine::Timer {

// Calls visit(node) for `start`, then for each ancestor up to the top. False when the links form
// a ring: the visits made are then meaningless, and the caller takes chainBeforeRing instead. A
// second pointer going up at half speed meets the first only on a ring, so the walk allocates
// nothing.
template <class Node, class ParentOf, class Visit>
bool walkUp(const Node& start, ParentOf parentOf, Visit visit) {
    const Node* node = &start;
    const Node* behind = &start;
    visit(*node);
    for (bool moveBehind = false; const Node* parent = parentOf(*node); moveBehind = !moveBehind) {
        node = parent;
        if (moveBehind) {
            behind = parentOf(*behind);
        }
        if (node == behind) {
            return false;
        }
        visit(*node);
    }
    return true;
}

// The chain from `start` upwards, up to the last node whose parent is already in it: the ring's
// way back counts as the end of the chain.
template <class Node, class ParentOf>
std::vector<const Node*> chainBeforeRing(const Node& start, ParentOf parentOf) {
    std::vector<const Node*> chain{&start};
    for (const Node* parent = parentOf(start);
         parent != nullptr && std::find(chain.begin(), chain.end(), parent) == chain.end();
         parent = parentOf(*parent)) {
        chain.push_back(parent);
    }
    return chain;
}

} // namespace ZelvoEngine::Timer
