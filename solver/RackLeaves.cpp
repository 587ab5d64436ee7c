#include "solver/RackLeaves.h"

#include <algorithm>
#include <cmath>
#include <string>

RackLeaves::RackLeaves(std::string_view rack, const LeaveValues& values, LeaveValues::Phase phase)
{
    std::string kinds;
    for (const char tile : rack.substr(0, LeaveValues::kMaxLeave)) {
        if ((tile < 'a' || tile > 'z') && tile != '?')
            continue;
        if (m_have[static_cast<unsigned char>(tile)]++ == 0)
            kinds += tile;
    }
    int size = 1;
    for (const char kind : kinds) {
        m_place[static_cast<unsigned char>(kind)] = size;
        size *= m_have[static_cast<unsigned char>(kind)] + 1;
    }
    m_value.resize(static_cast<std::size_t>(size));
    std::string leave;
    std::array<bool, LeaveValues::kMaxLeave + 1> seen{};
    int tiles = 0;
    for (const char kind : kinds)
        tiles += m_have[static_cast<unsigned char>(kind)];
    for (int index = 0; index < size; ++index) {
        leave.clear();
        for (const char kind : kinds) {
            const int copies = m_have[static_cast<unsigned char>(kind)];
            const int taken = index / m_place[static_cast<unsigned char>(kind)] % (copies + 1);
            leave.append(static_cast<std::size_t>(copies - taken), kind);
        }
        const int value = static_cast<int>(std::lround(values.Value(leave, phase)));
        m_value[static_cast<std::size_t>(index)] = value;
        const auto placed = static_cast<std::size_t>(tiles - static_cast<int>(leave.size()));
        m_highestAfter[placed] = seen[placed] ? std::max(m_highestAfter[placed], value) : value;
        seen[placed] = true;
    }
}

int RackLeaves::AfterPlaced(const char* placed, int count) const
{
    int index = 0;
    for (int i = 0; i < count; ++i) {
        const char tile = placed[i];
        index += m_place[tile >= 'A' && tile <= 'Z' ? '?' : static_cast<unsigned char>(tile)];
    }
    return At(index);
}
