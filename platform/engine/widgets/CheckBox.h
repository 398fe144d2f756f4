/*
 * Declares a check box that keeps no flag of its own: whether the mark is visible is the
 * selection.
 */
#pragma once

#include "engine/scene/Sprite.h"
#include "engine/widgets/Widget.h"

namespace engine {

/// A box whose mark a click switches on and off.
class CheckBox : public Widget {
public:
    static CheckBox* create() { return engine::create<CheckBox>(); }
    CheckBox();

    // The box picture also gives the natural size; the mark has no say in it.
    void setBoxPicture(const std::string& picture);
    void setMarkPicture(const std::string& picture);
    /// It tells no handler.
    void setSelected(bool selected) { _mark->setVisible(selected); }
    bool isSelected() const { return _mark->isVisible(); }
    // Called after the switch, with the new state. An empty function means that nobody is told.
    void setOnToggled(std::function<void(bool selected)> handler) { _onToggled = std::move(handler); }

    Sprite* getRenderer() const override { return _box; }

protected:
    Size getNaturalSize() const override { return _box->getPictureSize(); }
    void onSizeChanged() override;
    void onLookChanged() override;
    void onPress(TouchPhase phase, const Touch& touch) override;

private:
    Sprite* _box;
    Sprite* _mark;
    std::function<void(bool)> _onToggled;
};

}  // namespace engine
