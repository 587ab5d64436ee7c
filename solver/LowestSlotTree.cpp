/*
 * Keeps a tournament tree: leaf kMaxSlots + slot holds the slot, each inner node the winner of its
 * two children, and node 1 the slot with the lowest total.
 */
#include "solver/LowestSlotTree.h"

#include <limits>

#include "board/BoardCombination.h"

void LowestSlotTree::Build(const CBoardCombination* records, int count)
{
    for (int slot = 0; slot < kMaxSlots; ++slot) {
        m_aTotal[static_cast<std::size_t>(slot)] =
            slot < count ? records[slot].Equity() : std::numeric_limits<int>::max();
        m_aNode[static_cast<std::size_t>(kMaxSlots + slot)] = static_cast<std::int16_t>(slot);
    }
    // Built bottom-up so both children are set before their parent. Pick keeps the left child on a
    // tie, which makes the lower slot win.
    for (int node = kMaxSlots - 1; node >= 1; --node)
        m_aNode[static_cast<std::size_t>(node)] = static_cast<std::int16_t>(
            Pick(m_aNode[static_cast<std::size_t>(2 * node)], m_aNode[static_cast<std::size_t>(2 * node + 1)]));
    m_bBuilt = true;
}

void LowestSlotTree::Update(int slot, int total)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    m_aTotal[static_cast<std::size_t>(slot)] = total;
    // Replays only the path from the leaf's parent to the root, 11 nodes for 2048 slots; slot 5
    // starts at (2048 + 5) / 2 = 1026.
    for (int node = (kMaxSlots + slot) / 2; node >= 1; node /= 2)
        m_aNode[static_cast<std::size_t>(node)] = static_cast<std::int16_t>(
            Pick(m_aNode[static_cast<std::size_t>(2 * node)], m_aNode[static_cast<std::size_t>(2 * node + 1)]));
}
