#pragma once

// Posts "CHECK_GUIDE_CONDITION_WITH_KEYWORD" with the keyword itself (a
// plain C string, not a VLString) as the object, as the rookie guide reads
// it. Main thread only.
void postGuideKeyword(const char* keyword);
