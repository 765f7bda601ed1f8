#pragma once

// Posts ModelNotices::kCheckGuideConditionWithKeyword with the keyword (a
// plain C string, not a VLString), as the rookie guide reads it. Main thread only.
void postGuideKeyword(const char* keyword);
