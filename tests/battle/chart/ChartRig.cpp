/*
 * Builds chart XML from small pieces and runs it through a real chart for the tests. The
 * chart_text functions nest: targets go into groups, groups into sets, and sets are called by
 * turns in a document. The rig writes that text to its own folder, loads it and steps time, while
 * its event callback plays the part of the battle by giving colours and keeping the list of
 * targets present.
 */
#include "ChartRig.h"

#include "engine/services/Files.h"
#include "engine/services/Random.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace chart_text {

std::string target(const std::string& attributes, const std::string& actions, int x, int y)
{
    // The position goes into APPEAR, which comes first, and DISAPPEAR closes the list, so the
    // given actions run in between.
    return fmt::format("<inspiration {}><action type='APPEAR'><move ptx='{}' pty='{}'/></action>{}"
                       "<action type='DISAPPEAR'/></inspiration>",
                       attributes, x, y, actions);
}

std::string group(const std::string& targets, const std::string& attributes)
{
    return fmt::format("<group {}>{}</group>", attributes, targets);
}

std::string set(const std::string& name, const std::string& groups, const std::string& attributes)
{
    return fmt::format("<set name='{}' {}>{}</set>", name, attributes, groups);
}

std::string turn(const std::vector<std::string>& calls, const std::string& attributes)
{
    std::string text = "<turn " + attributes + ">";
    // A leading ~ marks a sub call. starts_with gives 0 or 1, which serves both as the number of
    // characters to skip and as the value of sub.
    for (const std::string& call : calls)
        text +=
            fmt::format("<call_set name='{}' sub='{:d}'/>", call.substr(call.starts_with('~')), call.starts_with('~'));
    return text + "</turn>";
}

std::string document(const std::string& sets, const std::string& turns, const std::string& more)
{
    return fmt::format("<root_data data_version='1000'><play_section><part>{}</part></play_section>"
                       "<set_section>{}</set_section>{}</root_data>",
                       turns, sets, more);
}

std::string playing(const std::string& groups, const std::string& turnAttributes, const std::string& more)
{
    // A high group limit and no automatic removal of noise keep those two rules from interfering
    // with tests about something else.
    return document(set("s", groups, "group_limit='99' noise_auto_delete='0'"), turn({"s"}, turnAttributes), more);
}

}  // namespace chart_text

ChartRig::ChartRig() : _searchPaths(engine::Files::getSearchPaths())
{
    // The rig's own folder comes first, so a file written by a test is found before one of the
    // same name in the content.
    engine::Files::setSearchPaths({_folder.path().string(), (support::contentFolder() / "files").string()});
    // A fixed seed makes random choices the same on each run.
    engine::Random::shared().seed(1);
    reset();
}

ChartRig::~ChartRig()
{
    engine::Files::setSearchPaths(_searchPaths);
}

void ChartRig::write(const std::string& path, const std::string& text) const
{
    engine::Files::write(_folder.path() / path, text);
}

void ChartRig::reset()
{
    // The board holds plain pointers to the chart's targets, so it is emptied before the chart is
    // set up anew.
    board.clear();
    appeared.clear();
    _events.clear();
    _time = 0;
    chart.init();
    // The callback captures this, so the rig must stay where it is while the chart can send
    // events.
    chart.setEventCallback([this](InspirationDataEvent event, void* payload) {
        return _onEvent(event, static_cast<TurnDataAccessor*>(payload));
    });
}

void ChartRig::read(const std::string& text)
{
    writeChart("test.xml", text);
    // A stage chart that cannot be parsed is replaced by the default one, so a slip in a test's
    // XML would otherwise pass unnoticed.
    ASSERT_EQ(tinyxml2::XMLDocument().Parse(text.c_str()), tinyxml2::XML_SUCCESS) << text;
    chart.loadXml("test.xml");
}

void ChartRig::start(const std::string& text)
{
    read(text);
    chart.changePart(0, ePartType::Stage);
    nextTurn();
}

void ChartRig::nextTurn()
{
    chart.prepareChangeTurn();
    chart.changeNextTurn(eProcBossAction::Step);
}

void ChartRig::run(float time, float step)
{
    // Time moves in whole steps: a time of 2.5 with a step of 1 makes three updates, and a time of
    // 0 makes none.
    for (float passed = 0; passed < time; passed += step) {
        // Raised before the update, so a target that appears during it is recorded with the new
        // time.
        _time += step;
        chart.updateTime(step, step * 100);
    }
}

void ChartRig::breakAll(int32_t chain)
{
    const un_inspiration_data_notification_parameter parameter{chain};
    // The list is taken out and the board left empty first, because events sent during the loop
    // may erase from the board and would upset the iteration.
    for (TurnDataAccessor* target : std::exchange(board, {})) {
        target->setNotification(InspirationDataNotification::Selected, nullptr);
        target->setNotification(InspirationDataNotification::BrokenByChain, &parameter);
    }
}

bool ChartRig::_onEvent(InspirationDataEvent event, TurnDataAccessor* target)
{
    ++_events[event];
    if (event == InspirationDataEvent::Appear) {
        // The chart has the last word on the colour, so the target's choice passes through it
        // before being stored and recorded.
        const eColorIndex color = chart.onColorFix(target, target->choiceColorIndexFromFlgs());
        target->setCurrentColorFlgsFromColorIndex(color);
        board.push_back(target);
        appeared.push_back({target->getInspirationType(), color, target->motion.position, _time});
    } else if (event == InspirationDataEvent::DisappearStart || event == InspirationDataEvent::DisappearEnd) {
        // A target may send both events; erasing one that is no longer listed does nothing.
        std::erase(board, target);
        target->setNotification(InspirationDataNotification::Gone, nullptr);
    }
    return true;
}
