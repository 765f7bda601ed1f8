/*
 * Keeps tutorial progress lists as joined text and answers whether a name is in them. Both adding
 * methods ask hasEntry first and append only a missing name, so repeating a call leaves the list
 * unchanged.
 */
#include "model/data/RookieGuideData.h"

namespace {

// Whether `name` is one of the "|"-separated entries of `list`.
bool hasEntry(const std::string& list, const std::string& name)
{
    if (name.empty()) {
        return true;
    }
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        // Compares the whole entry, so "shop" does not match in "shop2|bag"; a plain substring
        // search would find it.
        if (list.compare(start, end - start, name) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

void append(std::string& list, const std::string& name)
{
    // The separator goes in only between entries. Empty names never get here, because hasEntry
    // reports them as present.
    list += list.empty() ? name : "|" + name;
}

}  // namespace

bool RookieGuideData::isModuleActived(const std::string& module) const
{
    return hasEntry(activeModules, module);
}

std::string RookieGuideData::activateModule(const std::string& module)
{
    if (!isModuleActived(module)) {
        append(activeModules, module);
    }
    return activeModules;
}

bool RookieGuideData::isIndependentGuidePassed(const std::string& guide) const
{
    return hasEntry(passedGuides, guide);
}

void RookieGuideData::saveIndependentGuideInfo(const std::string& guide)
{
    if (!isIndependentGuidePassed(guide)) {
        append(passedGuides, guide);
    }
}
