/*
 * Shows a character by swapping the picture of one sprite while a timeline plays. Record 0
 * supplies the pose keys and the character's own record a picture at the same index; setup pairs
 * the two in mFrameNames, loads the layout and hooks its timeline, whose events then name the key
 * to show. The global lookups skip that map and load nothing, so the character's sheet has to be
 * loaded before they are used. Sheets loaded here are noted in one list behind a mutex until
 * releaseUnusedSheets can remove them.
 */
#include "parts/dancers/CharaSprite.h"

#include "base/text/FormatText.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Random.h"
#include "ui/icons/IconPictures.h"
#include "ui/nodes/LayoutCache.h"

#include <mutex>

using namespace engine;

namespace {

const std::string FRAME_PREFIX = "chara/png/";

/// The record whose picture names are the keys of the poses.
const UnitSpriteInfo* getKeyRecord()
{
    return ConstData::getInstance()->getUnitSpriteInfo(0);
}

const UnitSpriteInfo* getSpriteRecord(int32_t unitId)
{
    return ConstData::getInstance()->getUnitSpriteInfoFromUBID(unitId);
}

/// Null for an index out of range.
const std::string* getPose(const UnitSpriteInfo* record, int32_t index)
{
    // The sign is tested before the cast to size_t, so the -1 of an unknown key ends in null, as a
    // missing record does.
    return record && index >= 0 && index < std::ssize(record->anim) ? &record->anim[static_cast<size_t>(index)]
                                                                    : nullptr;
}

/// -1 for a text that is no key.
int32_t getPoseIndex(const std::string& key)
{
    // getPose returns null past the last key, which ends the loop, and at once when record 0 is
    // missing.
    for (int32_t index = 0; const std::string* pose = getPose(getKeyRecord(), index); ++index) {
        if (*pose == key)
            return index;
    }
    return -1;
}

bool isLeftToChance(const std::string& key)
{
    return key == "wait_01" || key == "play_01";
}

}  // namespace

bool CharaSprite::init()
{
    _dropLayout();
    mFrameNames.clear();
    return Node::init();
}

void CharaSprite::_dropLayout()
{
    removeChild(mCsbNode);
    mCsbNode.reset();
    mTimelines.clear();
    // This pointer leads into the layout just let go, so it must not outlive it.
    mCharaSprite = nullptr;
}

void CharaSprite::setup(int32_t unitId, const std::string& layout)
{
    _dropLayout();
    // Has to come before the first frame is looked up below, since that lookup goes through the
    // map filled here.
    createFrameName(unitId);
    mCsbNode = _createNodeAndTimeline(layout);
    if (!mCsbNode)
        return;
    mCsbNode->setCascadeColor(true);
    addChild(mCsbNode);

    mCharaSprite = mCsbNode->find<Sprite>("//pq_chara");
    // Puts up pose 0 at once, without waiting for the timeline's first event.
    if (SpriteFrame* first = mCharaSprite ? getSpriteFrameFromIndex(0) : nullptr)
        mCharaSprite->setFrame(first);
    if (Timeline* timeline = Timeline::of(mCsbNode)) {
        mTimelines.emplace_back(timeline);
        // Hooked up before the motion starts, so that its first events already find the handler.
        setAnimationCallback(timeline);
        playAnime("wait", true);
    }
}

Node* CharaSprite::_createNodeAndTimeline(const std::string& layout)
{
    return LayoutCache::createNodeAndTimeline(layout);
}

bool CharaSprite::playAnime(const std::string& motion, bool loop, float speed)
{
    Timeline* timeline = getTimeline();
    if (!timeline)
        return false;
    timeline->setSpeed(speed);
    timeline->play(motion, loop);
    return true;
}

void CharaSprite::stopAnime(const std::string& motion)
{
    if (Timeline* timeline = getTimeline()) {
        timeline->play(motion, true);
        timeline->pause();
    }
}

int32_t CharaSprite::getAnimetionFrame(const std::string& motion) const
{
    return getTimeline() ? getTimeline()->getAnimation(motion).length() : 0;
}

void CharaSprite::createFrameName(int32_t unitId)
{
    mFrameNames.clear();
    const UnitSpriteInfo* keys = getKeyRecord();
    const UnitSpriteInfo* pictures = getSpriteRecord(unitId);
    if (!keys || !pictures)
        return;
    loadSpriteFrameCache(unitId);
    // The pairing is by position: key 2 leads to picture 2, so the character's list must be no
    // shorter than the list of keys. If a key occurs twice, the later picture wins.
    for (size_t pose = 0; pose < keys->anim.size(); ++pose)
        mFrameNames[keys->anim[pose]] = pictures->anim[pose];
}

SpriteFrame* CharaSprite::getSpriteFrameFromKeyname(const std::string& key) const
{
    const auto picture = mFrameNames.find(key);
    return picture == mFrameNames.end() ? nullptr : spriteFrames().find(FRAME_PREFIX + picture->second);
}

SpriteFrame* CharaSprite::getSpriteFrameFromIndex(int32_t index) const
{
    const std::string* key = getPose(getKeyRecord(), index);
    return key ? getSpriteFrameFromKeyname(*key) : nullptr;
}

void CharaSprite::setAnimationCallback(Timeline* timeline)
{
    if (!timeline)
        return;
    // The handler is handed to the timeline itself, so a strong reference would let the timeline
    // keep itself alive. An event on a node that is no Sprite gives a null cast, which _showPose
    // ignores.
    mFrameEventCallback = guarded(this, [this, source = Weak<Timeline>(timeline)](const FrameEvent& event) {
        if (source)
            _showPose(dynamic_cast<Sprite*>(source->getNode(event.nodeId)), event.name);
    });
    timeline->setOnEvent(mFrameEventCallback);
}

void CharaSprite::_showPose(Sprite* sprite, const std::string& key) const
{
    SpriteFrame* frame = getSpriteFrameFromKeyname(key);
    // With draws from 0 to 99, a rate of 50 lets 0 to 49 through; 0 blocks these poses and 100
    // always shows them. After a failed draw the previous picture stays. Other keys skip the draw.
    if (sprite && frame && (!isLeftToChance(key) || Random::shared().integer(0, 99) < mFrameChangeRate))
        sprite->setFrame(frame);
}

std::string CharaSprite::getIconFilename(int32_t unitId)
{
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(unitId);
    return unit ? icons::charaPicture(unit->unitsprite_id) : std::string();
}

Texture* CharaSprite::getIconTexture(int32_t unitId)
{
    const std::string file = getIconFilename(unitId);
    return file.empty() ? nullptr : textures().load(file);
}

namespace {

/// The figures' sheets that have been loaded and not yet let go, and the lock that the loading worker and the main
/// thread take to reach them.
std::vector<std::string>& loadedSheets()
{
    // Built on first use, which the language makes thread-safe, so either thread may come first.
    static std::vector<std::string> sheets;
    return sheets;
}

std::mutex& loadedSheetsMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

bool CharaSprite::loadSpriteFrameCache(int32_t unitId)
{
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(unitId);
    if (!unit)
        return false;
    const std::string sheet = formatText("chara/Player%d.plist", unit->unitsprite_id);
    // A sheet that is already loaded also answers false, so false alone does not mean failure.
    // Such a sheet is not added to the list here.
    if (spriteFrames().isSheetLoaded(sheet) || !spriteFrames().loadSheet(sheet))
        return false;
    const std::scoped_lock lock(loadedSheetsMutex());
    // The name may still be listed from an earlier load, and it is kept only once.
    if (std::ranges::find(loadedSheets(), sheet) == loadedSheets().end())
        loadedSheets().push_back(sheet);
    return true;
}

void CharaSprite::releaseUnusedSheets()
{
    const std::scoped_lock lock(loadedSheetsMutex());
    // The predicate does the removing as well: a sheet that went leaves the list, and one still in
    // use stays to be tried at the next call.
    std::erase_if(loadedSheets(), [](const std::string& sheet) { return spriteFrames().removeSheetIfUnused(sheet); });
}

SpriteFrame* CharaSprite::globalGetSpriteFrameFromKeyname(int32_t unitId, const std::string& key)
{
    return globalGetSpriteFrameFromIndex(unitId, getPoseIndex(key));
}

SpriteFrame* CharaSprite::globalGetSpriteFrameFromIndex(int32_t unitId, int32_t index)
{
    const std::string* picture = getPose(getSpriteRecord(unitId), index);
    return picture ? spriteFrames().find(FRAME_PREFIX + *picture) : nullptr;
}

bool CharaSprite::setCharaSpriteFrameOnSprite(Sprite* sprite, int32_t unitId, const std::string& key, bool centersFace)
{
    SpriteFrame* frame = globalGetSpriteFrameFromIndex(unitId, key.empty() ? 0 : getPoseIndex(key));
    if (!sprite || !frame)
        return false;
    // The frame above was found through this same record, so it is not null here. A face at (10,
    // 40) puts the sprite at (-10, -40).
    if (const UnitSpriteInfo* record = getSpriteRecord(unitId); centersFace)
        sprite->setPosition({-record->face_x, -record->face_y});
    sprite->setFrame(frame);
    return true;
}

bool CharaSprite::setSpriteFrameForCutin(Sprite* sprite, int32_t unitId)
{
    return setCharaSpriteFrameOnSprite(sprite, unitId, "", true);
}
