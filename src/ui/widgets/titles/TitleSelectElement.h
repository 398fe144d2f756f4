#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

struct PlayerTitleInfo;

/// One title in the list that the player chooses from. Its origin is its middle.
class TitleSelectElement : public TNodeObjectNoInit<TitleSelectElement> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/25_iroiro/ui_25_TitleTab.csb";
    static constexpr const char* NODE_NAME_IMAGE_VIEW_BACKGROUND = "TitleLabel";
    static constexpr const char* NODE_NAME_TEXT_TITLE = "pq_TitleNameText";
    static constexpr const char* NODE_NAME_SPRITE_ICON = "pq_trophyicon";
    static constexpr const char* NODE_NAME_BUTTON_ELEMENT = "LabelButton";
    static constexpr engine::Rgb ENABLE_COLOR{255, 255, 255};
    static constexpr engine::Rgb DISABLE_COLOR{127, 127, 127};

    static engine::Size getSizeWithLoad();

    /// A drag across the entry is no tap.
    bool setup(const PlayerTitleInfo* title, std::function<void()> onTap);
    void renew(const PlayerTitleInfo* title);
    void setEnabledColor(bool enabled);

private:
    ui::Element _background;
    ui::Element _text;
    ui::Element _iconHolder;
};
