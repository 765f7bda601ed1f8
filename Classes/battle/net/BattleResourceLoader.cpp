/*
 * Turns a battle's start message and map into lists of image, sheet and armature paths, requests
 * the images and armatures asynchronously, and tells a listener how far they are. load() fills the
 * lists, startLoad() issues one request per entry, and the tickets' callbacks feed the two values
 * that getProgress() weighs together. Tickets reach the loader only through a shared Batch, so
 * clearing its one pointer silences a whole load. reportProgress() alone decides completion, and
 * it registers the sheets before the listener hears of it.
 */
#include "battle/net/BattleResourceLoader.h"

#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleTemplates.h"
#include "battle/include/CityConfig.h"
#include "battle/net/BattleLoadingNotices.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLKeepAlive.h"
#include "pb/battle.pb.h"
#include "pb/soldier.pb.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

using namespace vela;
using vela::extension::VLArmatureDataManager;

namespace {

const char* const kDefaultEmbedImages[] = {"ui/common/ico/exp.png", "ui/common/ico/prestige.png",
                                           "ui/common/ico/box_ico.png"};
const char* const kCityBaseImage = "battle/cities/citybases/citybases_1.png";
const char* const kCityBasePlist = "battle/cities/citybases/citybases_1.plist";
const char* const kDefaultArmature = "Animation/dazhaohuo/dazhaohuo.ExportJson";
const char* const kBattleArmatures[] = {
    "Animation/jinengfadongcg/jinengfadongcg.ExportJson", "Animation/baisaonongzi/baisaonongzi.ExportJson",
    "Animation/battle_skill/shiqi/shiqi.ExportJson", "battle/soldiers/soldierdeath/youling.ExportJson"};

// The path comes without its extension, which load() appends. Null means the city type brings no
// special soldier.
const char* specialSoldier(int cityType)
{
    switch (cityType) {
    case battle::kCityDynamicWalkSpeed:
        return battle::Soldier_Special_speed;
    case battle::kCityDynamicAttack:
        return battle::Soldier_Special_attack;
    case battle::kCityDynamicConscribe:
        return battle::Soldier_Special_constribe;
    default:
        return nullptr;
    }
}

}  // namespace

// One load's link to its loader, cut when the loader starts over, unloads or
// goes: the targets of that load's requests then reach nothing.
struct CBattleResourceLoader::Batch {
    // Null until startLoad() sets it, and null again once renewBatch() or the destructor has cut
    // the batch.
    CBattleResourceLoader* loader = nullptr;
};

namespace {

// The target of one image request. The texture cache calls it back with the
// texture, or drops it without a call when the file fails to load: either
// way it counts the image once.
class ImageTicket : public VLObject {
public:
    explicit ImageTicket(std::shared_ptr<CBattleResourceLoader::Batch> batch) : batch(std::move(batch)) {}
    ~ImageTicket() override
    {
        // A request that ended without a call is counted here, when the last reference to the
        // ticket goes. After loaded() the flag prevents a second count.
        if (!called) {
            count(nullptr);
        }
    }
    void loaded(VLObject* texture)
    {
        called = true;
        count(texture);
    }

private:
    void count(VLObject* texture)
    {
        // The loader is held for the call: its listener may release it.
        if (CBattleResourceLoader* loader = batch->loader) {
            VLKeepAlive alive(loader);
            loader->loadImageCallback(texture);
        }
    }

    std::shared_ptr<CBattleResourceLoader::Batch> batch;
    bool called = false;
};

// The target of one load's armature requests.
class AnimTicket : public VLObject {
public:
    explicit AnimTicket(std::shared_ptr<CBattleResourceLoader::Batch> batch) : batch(std::move(batch)) {}
    // `reached` stands for all armature files of the load together, which is why one ticket serves
    // every request.
    void progress(float reached)
    {
        if (CBattleResourceLoader* loader = batch->loader) {
            VLKeepAlive alive(loader);
            loader->loadAnimCallback(reached);
        }
    }

private:
    std::shared_ptr<CBattleResourceLoader::Batch> batch;
};

}  // namespace

CBattleResourceLoader::CBattleResourceLoader() : batch(std::make_shared<Batch>()) {}

CBattleResourceLoader::~CBattleResourceLoader()
{
    // Queued tickets share the Batch and can outlive the loader; without this they would call into
    // a destroyed object.
    batch->loader = nullptr;
}

void CBattleResourceLoader::renewBatch()
{
    // Old tickets keep the old Batch alive with its pointer cleared, and the new one has no loader
    // until startLoad(). The changed pointer is also how startLoad() notices that it was
    // overtaken.
    batch->loader = nullptr;
    batch = std::make_shared<Batch>();
}

bool CBattleResourceLoader::load(const pb::msg_BattleLoadingStartBro& start, const pb::MapDef& map)
{
    // Cut first, so no late callback of the previous load counts against the lists being refilled.
    renewBatch();
    started = false;
    complete = false;
    loadedImageCount = 0;
    animProgress = 0.0f;
    imageNames.clear();
    plistNames.clear();
    animFileNames.clear();
    soldierAnimNames.clear();
    followedStates.clear();

    loadDefaultResource();
    addLoadImage(map.bgresource().c_str());
    if (map.style() != 0) {
        // Style 2, for instance, queues style2/style2_1.plist to style2/style2_3.plist under the
        // static city path, and addLoadPlist() adds their three images.
        for (int sheet = 1; sheet <= 3; ++sheet) {
            const std::string style = "style" + std::to_string(map.style());
            addLoadPlist((battle::CityGraphicStatic_Path + style + "/" + style + "_" + std::to_string(sheet) + ".plist")
                             .c_str());
        }
    }
    const BattleTemplates& templates = BattleTemplates::current();
    for (const pb::MapCityDef& entry : map.citys()) {
        const pb::CityDef* city = CBattleDataManager::sharedBattleDataManager()->getCityDefInfo(entry.cityid());
        if (city == nullptr) {
            continue;
        }
        const int type = city->citytype();
        if (battle::isDynamicCity(type)) {
            const std::string path = battle::CityGraphicDynamic_Path + city->resource();
            // This one dynamic type is loaded as an armature; the others come as a sheet with its
            // image.
            if (type == battle::kCityBoss2) {
                addAnimPath((path + ".ExportJson").c_str());
            } else {
                addLoadPlist((path + ".plist").c_str());
            }
        }
        // A null from either lookup is fine: both methods return at once on it.
        loadingSkillResource(templates.getSkill(city->cityattachskillid()));
        loadingSkillStateResource(templates.getSkillState(city->cityattachstateid()));
        if (const char* soldier = specialSoldier(type)) {
            addAnimPath((std::string(soldier) + ".ExportJson").c_str());
        }
    }
    addLoadImage(
        (std::string(battle::CityGraphicStatic_Path) + battle::CityGraphicStatic_Plist_Prefix + "1.png").c_str());
    for (const pb::BattlePlayerDef& player : start.players()) {
        loadingSkillResource(templates.getSkill(player.skillid()));
        if (const pb::SoldierTemplateDef* soldier = templates.getSoldierTemplate(player.warsoldiertemplateid())) {
            addSoldierAnim(soldier->resource());
        } else {
            // The rest of the battle still loads; its units show no armature.
            VLLog("CBattleResourceLoader: no soldier template %d for %s", player.warsoldiertemplateid(),
                  player.charid().c_str());
        }
        for (const pb::BattlePlayerGeneralDef& general : player.wargenerals()) {
            loadingSkillResource(templates.getSkill(general.skillid()));
        }
    }
    for (const char* armature : kBattleArmatures) {
        addAnimPath(armature);
    }
    return true;
}

// The last path element names both folder and file: "units/knight" queues
// "knight/knight.ExportJson" under Soldier_Path. The bare name is kept as well, for the copies
// loadAnims() asks for.
void CBattleResourceLoader::addSoldierAnim(const std::string& resource)
{
    if (resource.empty()) {
        return;
    }
    const size_t slash = resource.rfind('/');
    const std::string name = slash != std::string::npos && slash > 0 ? resource.substr(slash + 1) : resource;
    addAnimPath((battle::Soldier_Path + name + "/" + name + ".ExportJson").c_str());
    soldierAnimNames.push_back(name);
}

void CBattleResourceLoader::loadDefaultResource()
{
    for (const char* image : kDefaultEmbedImages) {
        addEmbedLoadImage(image);
    }
    addLoadImage(kCityBaseImage);
    addLoadPlist(kCityBasePlist);
    addAnimPath(kDefaultArmature);
}

void CBattleResourceLoader::addLoadImage(const char* name)
{
    if (name != nullptr && *name != '\0') {
        // Duplicates stay: citybases_1.png comes in once by itself and once through its plist.
        // Each entry gets its own ticket, so the count still reaches the list's size.
        imageNames.emplace_back(name);
    }
}

void CBattleResourceLoader::addEmbedLoadImage(const char* name)
{
    addLoadImage(name);
}

void CBattleResourceLoader::addLoadPlist(const char* name)
{
    if (name == nullptr || *name == '\0') {
        return;
    }
    plistNames.emplace_back(name);
    std::string image = name;
    // The last dot starts an extension only if no slash follows it: "a/sheet.plist" gives
    // "a/sheet.png", while "a.b/sheet" gives "a.b/sheet.png".
    const size_t dot = image.rfind('.');
    // A name without an extension takes ".png" after it whole.
    if (dot != std::string::npos && image.find('/', dot) == std::string::npos) {
        image.erase(dot);
    }
    addLoadImage((image + ".png").c_str());
}

void CBattleResourceLoader::addAnimPath(const char* name)
{
    if (name != nullptr && *name != '\0') {
        animFileNames.emplace_back(name);
    }
}

void CBattleResourceLoader::startLoad(bool withCallbacks)
{
    BattleLoadingNotices::kStartLoadBattle.post();
    VLTextureCache* textures = VLTextureCache::sharedTextureCache();
    // Copies: a callback during the loop may start the loader over.
    const std::shared_ptr<Batch> issuing = batch;
    issuing->loader = this;
    const std::vector<std::string> images = imageNames;
    for (const std::string& name : images) {
        VLLog("need load :%s", name.c_str());
        if (!withCallbacks) {
            textures->addImageAsync(name.c_str(), nullptr, nullptr);
            continue;
        }
        auto* ticket = new ImageTicket(issuing);
        textures->addImageAsync(name.c_str(), ticket, VL_CALLFUNCO_SELECTOR(ImageTicket::loaded));
        // Drops our own reference, leaving the ticket to the request. If it were kept, the ticket
        // would never be destroyed and a failed image never counted.
        ticket->release();
    }
    // A callback in the loop called load() or unload(), so the members belong to another batch
    // now; going on would mark that one as started.
    if (issuing != batch) {
        return;
    }
    const std::vector<std::string> armatures = animFileNames;
    if (armatures.empty()) {
        // Without an armature request no progress call ever comes, and the load would stay at 70
        // percent.
        animProgress = 1.0f;
    }
    VLArmatureDataManager* manager = VLArmatureDataManager::sharedArmatureDataManager();
    VLOwned<AnimTicket> animTicket(new AnimTicket(issuing));
    for (const std::string& name : armatures) {
        VLLog("need load :%s", name.c_str());
        if (withCallbacks) {
            manager->addArmatureFileInfoAsync(name.c_str(), animTicket.get(),
                                              VL_SCHEDULE_SELECTOR(AnimTicket::progress));
        } else {
            manager->addArmatureFileInfoAsync(name.c_str(), nullptr, nullptr);
        }
    }
    if (issuing != batch) {
        return;
    }
    // Until this is set reportProgress() cannot complete, even when requests are answered on the
    // spot, so completion never falls between two requests.
    started = true;
    // Progress that reached 1 during the loop was stored without a report. It is replayed here,
    // because with all images already counted no other callback would be left to complete the
    // load.
    if (animProgress >= 1.0f) {
        loadAnimCallback(animProgress);
    }
}

double CBattleResourceLoader::getProgress() const
{
    // An empty list counts as fully loaded, which also avoids a division by zero. With 30 of 40
    // images and the armatures at 0.5 the result is 0.525 + 0.15 = 0.675, reported as 67 percent.
    const double images =
        imageNames.empty() ? 1.0 : static_cast<double>(loadedImageCount) / static_cast<double>(imageNames.size());
    return images * 0.7 + static_cast<double>(animProgress) * 0.3;
}

void CBattleResourceLoader::loadImageCallback(VLObject* texture)
{
    // Once every entry is counted further calls are ignored, so the image share cannot pass 1.
    if (complete || loadedImageCount >= imageNames.size()) {
        return;
    }
    // The cast serves the log only; a null texture is counted below all the same.
    if (auto* loaded = dynamic_cast<VLTexture2D*>(texture)) {
        VLLog("loadingCallbackAdd count is : %u and Name IS =: %s", loadedImageCount, loaded->description());
    }
    ++loadedImageCount;
    reportProgress();
}

void CBattleResourceLoader::loadAnimCallback(float progress)
{
    if (complete) {
        return;
    }
    animProgress = progress;
    if (started) {
        reportProgress();
        VLLog("value is %f", static_cast<double>(progress));
    }
}

void CBattleResourceLoader::reportProgress()
{
    const int percent = static_cast<int>(getProgress() * 100);
    BattleLoadingNotices::kUpdateFightingLoadingProgress.post(VLInteger::create(percent));
    // At the end the listener gets loadingComplete() in place of a last loadingProgressValue(),
    // while the notice above carries the 100 as well.
    if (getProgress() < 1.0 || !started) {
        if (listener) {
            listener->loadingProgressValue(percent);
        }
        return;
    }
    // Set before the calls below, so a callback arriving from within them stops at the guards and
    // completion does not run twice.
    complete = true;
    loadAnims();
    if (listener) {
        listener->loadingComplete();
    }
}

void CBattleResourceLoader::loadAnims()
{
    VLSpriteFrameCache* frames = VLSpriteFrameCache::sharedSpriteFrameCache();
    for (const std::string& plist : plistNames) {
        frames->addSpriteFramesWithFile(plist.c_str());
    }
    // The loop runs over the member list itself, so the listener must not call load() from
    // cacheSoldierAnims().
    for (const std::string& name : soldierAnimNames) {
        if (listener) {
            listener->cacheSoldierAnims(name, kSoldierAnimCopies);
        }
    }
}

void CBattleResourceLoader::unload()
{
    // Comes before the removal, so a request still in flight cannot advance the count afterwards.
    // The lists and flags keep their values until the next load().
    renewBatch();
    VLTextureCache* textures = VLTextureCache::sharedTextureCache();
    for (const std::string& name : imageNames) {
        textures->removeTextureForKey(name.c_str());
    }
    VLArmatureDataManager* manager = VLArmatureDataManager::sharedArmatureDataManager();
    for (const std::string& name : animFileNames) {
        manager->removeArmatureFileInfo(name.c_str());
    }
}
