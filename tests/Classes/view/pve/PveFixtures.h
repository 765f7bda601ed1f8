#pragma once

#include "model/data/PVEData.h"
#include "pb/pve.pb.h"

namespace vela::test {

// The shipped chapters hold two difficulties a section; a section's plan needs a third, made here from the second.
inline void addHardestDifficulty(int chapter)
{
    PVEData* pve = PVEData::getInstance();
    for (int section = 1; section <= 3; ++section) {
        pb::PveMap hardest = *pve->getPVEMapByChapterAndSection(chapter, section, 2);
        hardest.set_mapid(hardest.mapid() + 100);
        hardest.set_section(section + 200);
        hardest.set_difficulty(3);
        hardest.set_needlevel(10);
        pve->setPVEMap(hardest);
    }
}

}  // namespace vela::test
