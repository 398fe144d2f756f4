#pragma once

#include "ui/nodes/Element.h"

namespace engine {
class Widget;
}

/// What the icons share: a layout, which is their own or a part of a screen's, and its animated new mark.
/// An icon's origin is its middle.
class IconNode : public engine::Node {
public:
    /// The side of the square icons, as their layouts draw them: the cell of the grids that show them unscaled.
    static constexpr float SIZE = 112;
    /// The tint of an icon that cannot be chosen.
    static constexpr engine::Rgb DIMMED{127, 127, 127};

    IconNode();

    /// Works in a layout that is already in place instead of loading one. Null changes nothing.
    void setEditTargetNode(engine::Node* layout);
    const ui::Element& getLayout() const { return _layout; }
    /// Null before the icon is set up.
    engine::Widget* getButton() const;

    const ui::Element& getNewMark() const { return _newMark; }
    void startNewMarkAnimation();
    void stopNewMarkAnimation();

protected:
    /// Without an edit target these build the file, in place of an earlier one. False when there is no layout.
    bool loadLayout(const std::string& file);
    bool loadAnimatedLayout(const std::string& file);

    ui::Element _layout;
    ui::Element _newMark;
    bool _hasEditTarget = false;

private:
    bool _adopt(engine::Node* layout);
};
