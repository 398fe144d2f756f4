#pragma once

#include "ui/nodes/Element.h"

/// The count on a button's corner: the host's children "balloon" and "value". Keep it in a Ref.
class NumberBalloonParts : public engine::Object {
public:
    static constexpr int32_t MAX_COUNT = 99;

    static NumberBalloonParts* create() { return engine::create<NumberBalloonParts>(); }

    void initSetup(engine::Node* host, int32_t count);
    /// A count of 0, like an empty text, hides the balloon.
    void updateBalloonState(int32_t count);
    void setBalloonText(const std::string& text);
    int32_t getCount() const { return _count; }

private:
    void _show(const std::string& text, bool visible);

    ui::Element _value;
    ui::Element _balloon;
    int32_t _count = 0;
};
