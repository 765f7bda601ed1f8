// The skill and skill-state parts of CBattleResourceLoader: the armature
// files their animation fields name, and the states their act lists add.
#include "battle/BattleTemplates.h"
#include "battle/BattleText.h"
#include "battle/net/BattleResourceLoader.h"
#include "pb/skill.pb.h"

namespace {

const std::string kSkillPath = "battle/skill/";

// The pieces of `text` between any of the delimiters, empty ones dropped.
std::vector<std::string> split(const std::string& text, const char* delimiters)
{
    std::vector<std::string> pieces;
    // Starting at the first non-delimiter and skipping whole runs of delimiters is what drops the
    // empty pieces: "#a##b#" split at "#" gives "a" and "b".
    size_t begin = text.find_first_not_of(delimiters);
    while (begin != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, begin);
        pieces.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        begin = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return pieces;
}

// The part after the last "/", or the whole name.
std::string lastElement(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The full name makes the folder and its last element the file: "fire/burn" gives
// "battle/skill/fire/burn/burn.ExportJson".
std::string skillArmature(const std::string& name, const std::string& element)
{
    return kSkillPath + name + "/" + element + ".ExportJson";
}

}  // namespace

void CBattleResourceLoader::addLoadSkillImage(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return;
    }
    for (const std::string& name : split(text, "#")) {
        // A piece that is nothing but ".png" names no animation and is passed over.
        if (name != ".png") {
            addAnimPath(skillArmature(name, lastElement(name)).c_str());
        }
    }
}

void CBattleResourceLoader::loadingSkillResource(const pb::SkillDef* skill)
{
    if (skill == nullptr) {
        return;
    }
    for (const std::string* field : {&skill->durationanim(), &skill->castanim(), &skill->triggeranim()}) {
        addLoadSkillImage(field->c_str());
    }
    for (const std::string& name : split(skill->targetanims(), "#")) {
        const std::string element = lastElement(name);
        // A name ending in "/" has no last element, hence no file to ask for.
        if (!element.empty()) {
            addAnimPath(skillArmature(name, element).c_str());
        }
    }
    // These fields are searched for added states, each of which can bring armatures and further
    // states of its own.
    loadingSkillAddState(skill->triggeract());
    loadingSkillAddState(skill->castact());
    loadingSkillAddState(skill->pauseanim());
    const std::string& trigger = skill->triggeranim();
    if (trigger.find('/') != std::string::npos) {
        addAnimPath(skillArmature(trigger, lastElement(trigger)).c_str());
    }
}

void CBattleResourceLoader::loadingSkillStateResource(const pb::SkillStateDef* state)
{
    // The id is recorded before the state's acts are followed. If state 3 adds 4 and 4 adds 3
    // again, the second visit to 3 returns here instead of recursing without end. load() empties
    // the set.
    if (state == nullptr || !followedStates.insert(state->skillstateid()).second) {
        return;
    }
    for (const std::string* field :
         {&state->durationanim(), &state->castanim(), &state->triggeranim(), &state->targetanims()}) {
        addLoadSkillImage(field->c_str());
    }
    loadingSkillAddState(state->triggeract());
    loadingSkillAddState(state->castact());
}

// Only the token right after "astate" is read as a state id: "astate;12#hurt;5" follows state 12
// and ignores "hurt" and "5". An "astate" at the very end adds nothing.
void CBattleResourceLoader::loadingSkillAddState(std::string acts)
{
    bool idFollows = false;
    for (const std::string& token : split(acts, "#; ")) {
        if (idFollows) {
            loadingSkillStateResource(BattleTemplates::current().getSkillState(battle::parseInt(token.c_str())));
            idFollows = false;
        }
        if (token == "astate") {
            idFollows = true;
        }
    }
}
