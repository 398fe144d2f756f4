/*
 * Keeps, for each account, the tutorial step last begun, the furthest step ended and a text of the
 * game's own. The game reports its steps through setTutorialStep, while other commands reach
 * noteLesson, or lessonUnderWay and then endLesson. Those look the lesson up by begun_step, so the
 * game has to report a step as begun before the command that is to end it. Both paths finish in
 * endStep, which never lowers ended_step.
 */
#include "server/areas/Tutorial.h"

#include "base/text/Encoding.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "server/frame/Area.h"

#include <fmt/format.h>

namespace server::tutorial {

namespace {

enum Report : int32_t { Begun = 1, Ended = 2 };

constexpr int32_t LAST_STEP = 99;
constexpr int32_t SERVER_LINKED_BIT = 4;
constexpr int32_t EVERY_LESSON_FLAG = 127;
constexpr int32_t FIRST_FEATURE_LESSON = 100, LAST_FEATURE_LESSON = 112;
constexpr int32_t CONTENT_KINDS = 9;

/// `progress` is the game's own record, which the server only keeps for a take-over.
const Schema schema("tutorial", {R"(
    CREATE TABLE tutorials (
        user_id INTEGER PRIMARY KEY REFERENCES accounts,
        begun_step INTEGER NOT NULL DEFAULT 0,
        ended_step INTEGER NOT NULL DEFAULT 0,
        progress TEXT NOT NULL DEFAULT '');
)"});

// A late or repeated report does no harm: with 30 stored, an ended step of 20 leaves 30, and 40
// raises it to 40.
void endStep(Context& c, int32_t ended)
{
    c.db.run("UPDATE tutorials SET ended_step = max(ended_step, ?) WHERE user_id = ?", ended, c.userId);
}

void saveProgress(Context& c, const std::string& progress)
{
    c.db.run("UPDATE tutorials SET progress = ? WHERE user_id = ?", progress, c.userId);
}

Object setTutorialStep(Call& call)
{
    const int32_t reported = call.integer("tutorial_step", 0, LAST_STEP);
    // Only an ended step is kept as a maximum. A begun step overwrites the old one even when it is
    // lower, because it says where the game is now.
    if (call.integer("type", Begun, Ended) == Ended)
        endStep(call, reported);
    else
        call.db.run("UPDATE tutorials SET begun_step = ? WHERE user_id = ?", reported, call.userId);
    return {{"result", true}};
}

Object setTutorialProgress(Call& call)
{
    saveProgress(call, call.text("tutorial_data"));
    return {{"result", true}};
}

Object transferUserInfo(Call& call)
{
    return {{"tutorial_data", call.db.value("SELECT progress FROM tutorials WHERE user_id = ?", call.userId).text()}};
}

/// Saves what a game that has shown every lesson would have uploaded.
void skipEveryLesson(Context& c, const std::string& openedContents)
{
    std::vector<int32_t> lessons;
    for (int32_t lesson = FIRST_FEATURE_LESSON; lesson <= LAST_FEATURE_LESSON; ++lesson)
        lessons.push_back(lesson);
    // The lessons of the table follow the fixed range of 100 to 112, which has both ends included
    // and so gives 13 ids.
    for (const InitialStageTutorial& lesson : c.master.tables().stageTutorials)
        lessons.push_back(lesson.tutorial_id);

    const Object state{{"tutori_step", LAST_STEP},
                       {"tutori_bit_flag", EVERY_LESSON_FLAG},
                       {"tutori_indeiviual_played_id_list", fmt::to_string(fmt::join(lessons, ","))},
                       {"opening_tutorial_id_list", "1,2,3,4,5,6,7"}};
    const Object contents{{"opened_contents_list", openedContents}};
    // The two inner objects go in as texts, not as nested objects, and only the outer text is
    // encoded.
    saveProgress(c, Encoding::base64Encode(Object{{"t", state.text()}, {"c", contents.text()}}.text()));
    endStep(c, LAST_STEP);
}

const Command commands[] = {{"setTutorialStep", setTutorialStep},
                            {"setTutorialProgress", setTutorialProgress},
                            {"transferUserInfo", transferUserInfo}};

// Every account needs this row: the updates here would change nothing without it, and the readers
// call value() on it without a check.
const NewAccount start(10, [](Context& c) { c.db.run("INSERT INTO tutorials (user_id) VALUES (?)", c.userId); });

const Fixture beginner("beginner", 10, [](Context& c) { skipEveryLesson(c, ""); });
const Fixture veteran("veteran", 10, [](Context& c) {
    Array opened;
    for (int32_t kind = 0; kind < CONTENT_KINDS; ++kind)
        opened.push_back(Object{{"isOpened", 1}, {"openType", kind}});
    skipEveryLesson(c, Object{{"open_data", opened}}.text());
});

const AccountValue stepValue("tutorial_step", [](Context& c, int64_t) { return step(c); });

}  // namespace

int32_t step(Context& c)
{
    return c.db.row("SELECT ended_step FROM tutorials WHERE user_id = ?", c.userId).value().integer("ended_step");
}

void noteLesson(Call& call)
{
    if (!call.flag("is_tutorial"))
        return;
    const Row state = call.db.row("SELECT begun_step FROM tutorials WHERE user_id = ?", call.userId).value();
    TutorialData lesson;
    // SERVER_LINKED_BIT is a mask, not a bit's position: a bit_map of 6 passes, one of 3 does not.
    if (call.master.getTutorialDataFromStep(state.integer("begun_step"), &lesson) &&
        (lesson.bit_map & SERVER_LINKED_BIT))
        endStep(call, lesson.step);
}

int32_t lessonUnderWay(Call& call, int32_t sceneId)
{
    if (!call.flag("is_tutorial"))
        return 0;
    const Row state =
        call.db.row("SELECT begun_step, ended_step FROM tutorials WHERE user_id = ?", call.userId).value();
    TutorialData lesson;
    // A step at or below ended_step gives 0, so a repeated command is not treated as part of the
    // lesson a second time.
    if (!call.master.getTutorialDataFromStep(state.integer("begun_step"), &lesson) || lesson.scene_id != sceneId ||
        !(lesson.bit_map & SERVER_LINKED_BIT) || lesson.step <= state.integer("ended_step"))
        return 0;
    return lesson.step;
}

void endLesson(Context& context, int32_t step)
{
    // Gives other areas the file-local endStep, with the same rule that an earlier step changes
    // nothing.
    endStep(context, step);
}

}  // namespace server::tutorial
