#pragma once

#include <array>
#include <cstdint>

class CBoardCombination;

// The first slot holding the smallest equity of a full collection, kept up to date in a few
// steps per replaced record instead of a scan of every slot.
class LowestSlotTree
{
public:
    static constexpr int kMaxSlots = 2048;

    bool IsBuilt() const { return m_bBuilt; }
    void Invalidate() { m_bBuilt = false; }
    // count at most kMaxSlots.
    void Build(const CBoardCombination* records, int count);
    void Update(int slot, int total);
    int Lowest() const { return m_aNode[1]; }

private:
    int Pick(int left, int right) const { return m_aTotal[right] < m_aTotal[left] ? right : left; }

    // Slots past count hold the largest total and the highest indices, so they never win.
    std::array<int, kMaxSlots> m_aTotal{};
    std::array<std::int16_t, 2 * kMaxSlots> m_aNode{};
    bool m_bBuilt = false;
};
