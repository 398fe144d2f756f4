#include "screens/localmap/live/LiveTermsNode.h"

#include "base/text/FormatText.h"
#include "ui/nodes/LayoutCache.h"

using namespace engine;

namespace {

/// A text that the balloon's layout may leave out.
void setChildText(const ui::Element& parent, const char* name, const std::string& text)
{
    if (!parent)
        return;
    if (Node* child = parent->getChildByName(name))
        ui::Element(child).setText(text);
}

}  // namespace

bool LiveTermsNode::setup()
{
    setName("LiveTerms");
    _layout = LayoutCache::createNode(CSB_BALLOON);
    if (!_layout)
        return false;
    addChild(_layout.get());
    _period = _layout->getChildByName("pq_Terms");
    _stage = _layout->getChildByName("pq_Terms_0");
    setVisible(false);
    // The balloon is centred on its point, just above its own stage's roof: hung from it, it rose into the stage above
    // and read as that stage's.
    return true;
}

void LiveTermsNode::setStartTime(const std::tm& time)
{
    _mode = Mode::StartTime;
    _startTime = time;
}

void LiveTermsNode::setStageRequirement(int32_t stageNum)
{
    _mode = Mode::StageRequirement;
    _requiredStage = stageNum;
}

bool LiveTermsNode::renew()
{
    switch (_mode) {
    case Mode::None: return false;
    case Mode::StartTime:
        _period.show();
        setChildText(_period, "pq_MonthNum", formatText("%d", _startTime.tm_mon + 1));
        setChildText(_period, "pq_DayNum", formatText("%02d", _startTime.tm_mday));
        setChildText(_period, "pq_HourNum", formatText("%02d", _startTime.tm_hour));
        setChildText(_period, "pq_MinuteNum", formatText("%02d", _startTime.tm_min));
        _stage.hide();
        setVisible(true);
        return true;
    case Mode::StageRequirement:
        if (_requiredStage > 0) {
            _stage.show();
            setChildText(_stage, "pq_StageNum", formatText("%d", _requiredStage));
            _period.hide();
            setVisible(true);
        } else {
            setVisible(false);
        }
        return true;
    }
    setVisible(false);
    return true;
}
