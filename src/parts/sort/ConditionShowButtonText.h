#pragma once

#include "ui/nodes/TNodeObject.h"

class DialogSortBase;

namespace engine {
class Text;
}

/// The label beside a list's sort button: what the list is ordered by and, while anything is narrowed, the narrowing
/// notice in turn with it, a second each. It stands still while its dialog is open.
class ConditionShowButtonText : public TNodeObject<ConditionShowButtonText> {
public:
    static constexpr float SWITCH_SECONDS = 1.0f;

    enum Mode : int32_t { MODE_NARROWED = 0, MODE_SORT = 1 };

    bool init() override { return engine::Node::init(); }
    /// The dialog must outlive the label.
    void setup(engine::Text* text, DialogSortBase* dialog, int32_t sortGroupId);
    void renew();
    void update(float dt) override;

    int32_t getMode() const { return _mode; }

private:
    void _show();

    engine::Text* _text = nullptr;  // both belong to the owner's scene
    DialogSortBase* _dialog = nullptr;
    int32_t _sortGroupId = 0;
    float _elapsed = 0;
    int32_t _mode = MODE_SORT;
};
