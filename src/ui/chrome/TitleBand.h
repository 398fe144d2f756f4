#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

/// The ribbon with a screen's title. At the design area's origin it sits top left, under the status bar.
class TitleBand : public TNodeObject<TitleBand> {
public:
    /// Any system message id, or one of these.
    enum eTextType : int32_t { TEXT_DEFAULT = 99, TEXT_HIDDEN = 50002 };

    void setup();
    void setup(int32_t textType);

    void setTitleText(int32_t textType);
    void setTitleText(const std::string& title) { _title.setText(title); }
    /// The second text follows the title in smaller letters.
    void setTitleText(const std::string& title, const std::string& second);
    void playAnim() { _layout.play(); }

private:
    ui::Element _layout;
    ui::Element _title;
    ui::Element _second;
};
