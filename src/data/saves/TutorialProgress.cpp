/*
 * Keeps the first-time tutorial's step, its flag bits and two id lists in the preferences, and
 * turns them into one JSON text and a hash of it. The static members are copies in memory: the
 * flags are read afresh from the preferences at each use, while a changed step has to be stored
 * with setLocalSaveTutorialStep. The text and the hash are built from the preferences alone, so
 * progress must be stored before it counts in either.
 */
#include "data/saves/TutorialProgress.h"

#include "base/crypto/SHA256.h"
#include "data/json/Json.h"

#include <algorithm>
#include <charconv>

using namespace tutorial;

namespace {

// The JSON names equal the preference keys that fromString looks up, so the odd spelling has to
// stay the same in both places. The order of the members in the text also enters the hash.
struct SavedState {
    int32_t tutori_step = 0;
    int32_t tutori_bit_flag = 0;
    std::string tutori_indeiviual_played_id_list;
    std::string opening_tutorial_id_list;

    void serialize(json::Archive& ar)
    {
        JSON_FIELDS(ar, tutori_step, tutori_bit_flag, tutori_indeiviual_played_id_list, opening_tutorial_id_list);
    }
};

}  // namespace

// Steps

int32_t TutorialProgress::getLocalSaveTutorialStepReadOnly()
{
    return preferences().getIntegerForKey(KEY_STEP, FIRST_STEP);
}

void TutorialProgress::setLocalSaveTutorialStep()
{
    preferences().setIntegerForKey(KEY_STEP, tutorialStep);
    preferences().flush();
}

bool TutorialProgress::isServerLinkedFirstTimeTutorialStep(int32_t step)
{
    // A step that no record leads to, or a lookup without master data, counts as not linked.
    const auto before = stepBefore(step);
    return before && (before->bit_map & SERVER_LINKED) != 0;
}

void TutorialProgress::setIllegalConnectionFixFirstTimeTutorialStep(int32_t step)
{
    // A finished tutorial is never reopened: at step 99 a server's step of 20 is ignored.
    if (isFirstTimeTutorialAllEnded())
        return;
    tutorialStep = step;
    setLocalSaveTutorialStep();
}

// The other flags

void TutorialProgress::setTutorialOtherBitFlag(int32_t flag)
{
    // Into what is saved: after a restart the copy in memory starts from nothing.
    tutorialOtherBitFlag = preferences().getIntegerForKey(KEY_BIT_FLAG) | flag;
    preferences().setIntegerForKey(KEY_BIT_FLAG, tutorialOtherBitFlag);
    preferences().flush();
}

void TutorialProgress::setTutorialOtherBitFlagClearStage(int32_t stage)
{
    constexpr int32_t FIRST_STAGE = 1, LAST_STAGE = 5;
    // Stage 3 shifts by 2 and gives 4, its own flag. Stage 6 would give 32, which is
    // FLAG_GACHA_DRAWN, so the range has to be checked before the shift.
    if (stage >= FIRST_STAGE && stage <= LAST_STAGE)
        setTutorialOtherBitFlag(FLAG_STAGE_1_CLEARED << (stage - FIRST_STAGE));
}

bool TutorialProgress::getTutorialOtherBitFlag(int32_t flag)
{
    tutorialOtherBitFlag = preferences().getIntegerForKey(KEY_BIT_FLAG);
    return (tutorialOtherBitFlag & flag) == flag;
}

// The opening

bool TutorialProgress::getOpeningTutorialFlag(eOPENING_TUTORIAL id)
{
    return isInIdList(KEY_OPENING, id);
}

void TutorialProgress::setOpeningTutorialFlag(eOPENING_TUTORIAL id, bool seen)
{
    if (seen)
        return addToIdList(KEY_OPENING, id);
    // The list is parsed and written anew, so entries that readIdList passes over disappear from
    // the saved text as well.
    std::vector<int32_t> ids = readIdList(KEY_OPENING);
    std::erase(ids, static_cast<int32_t>(id));
    writeIdList(KEY_OPENING, ids);
}

// The saved state

std::string TutorialProgress::toString()
{
    const UserPreferences& saved = preferences();
    const SavedState state{saved.getIntegerForKey(KEY_STEP), saved.getIntegerForKey(KEY_BIT_FLAG),
                           saved.getStringForKey(KEY_INDIVIDUAL_PLAYED), saved.getStringForKey(KEY_OPENING)};
    return json::write(state, json::Style::Pretty);
}

bool TutorialProgress::fromString(const std::string& text)
{
    UserPreferences& saved = preferences();
    // The old values go first, so that a text that can be read only in part never leaves a mixture
    // of old and new progress.
    for (const char* key : {KEY_STEP, KEY_BIT_FLAG, KEY_INDIVIDUAL_PLAYED, KEY_OPENING})
        saved.deleteValueForKey(key);
    const bool read = json::attempt([&] {
        const json::Document document(text);
        const json::Value root = document.root();
        // Each value is stored before the next one is read. If the flags cannot be read, the new
        // step stays and the other three keys remain deleted.
        tutorialStep = root.get<int32_t>(KEY_STEP);
        saved.setIntegerForKey(KEY_STEP, tutorialStep);
        tutorialOtherBitFlag = root.get<int32_t>(KEY_BIT_FLAG);
        saved.setIntegerForKey(KEY_BIT_FLAG, tutorialOtherBitFlag);
        saved.setStringForKey(KEY_INDIVIDUAL_PLAYED, root.get<std::string>(KEY_INDIVIDUAL_PLAYED));
        saved.setStringForKey(KEY_OPENING, root.get<std::string>(KEY_OPENING));
    });
    // Needed after a failure too, because the keys have been deleted by then.
    saved.flush();
    return read;
}

std::string TutorialProgress::toHash()
{
    return SHA256()(toString());
}

void TutorialProgress::saveHash()
{
    preferences().setStringForKey(KEY_HASH, toHash());
    preferences().flush();
}

bool TutorialProgress::checkHashMatch()
{
    // The hash is computed anew, so a step, flag or list that has changed since saveHash makes
    // this false.
    return preferences().getStringForKey(KEY_HASH) == toHash();
}

// The saved lists

std::vector<int32_t> TutorialProgress::readIdList(const std::string& key)
{
    std::vector<int32_t> ids;
    const std::string text = preferences().getStringForKey(key);
    // In "100,,103" the pieces are 0 to 3, 4 to 4 and 5 to 8: the empty one fails to parse and is
    // skipped, and the next start, 9, lies past the size of 8 and ends the loop. The minimum turns
    // a missing comma into the end of the text.
    for (size_t from = 0; from <= text.size();) {
        const size_t comma = std::min(text.find(',', from), text.size());
        int32_t id = 0;
        const auto [end, error] = std::from_chars(text.data() + from, text.data() + comma, id);
        // A number too large for int32_t reports an error as well and is left out.
        if (error == std::errc() && id > 0)
            ids.push_back(id);
        from = comma + 1;
    }
    return ids;
}

void TutorialProgress::writeIdList(const std::string& key, const std::vector<int32_t>& ids)
{
    // An empty list becomes an empty text, which readIdList turns back into an empty list.
    std::string text;
    for (const int32_t id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    preferences().setStringForKey(key, text);
}

bool TutorialProgress::isInIdList(const std::string& key, int32_t id)
{
    return std::ranges::count(readIdList(key), id) > 0;
}

void TutorialProgress::addToIdList(const std::string& key, int32_t id)
{
    std::vector<int32_t> ids = readIdList(key);
    // An id that is already listed is not added again, so each call adds at most one entry.
    if (id <= 0 || std::ranges::count(ids, id) > 0)
        return;
    ids.push_back(id);
    writeIdList(key, ids);
}
