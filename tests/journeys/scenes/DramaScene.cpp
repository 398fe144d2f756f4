/*
 * Builds a stand of buttons that start two dramas, light a lantern and set two tutorial flags. Two
 * lines of text carry the results: one names the last event, the other shows the flags as read
 * back from TutorialOutGame. The callbacks reach both lines through the stand, so init creates the
 * lines before the buttons. The lantern button also dispatches the drama's tap event, which ties
 * it to whatever drama is listening.
 */
#include "engine/events/EventDispatcher.h"
#include "journeys/runner/TestScene.h"
#include "parts/drama/CharaGekiLayer.h"
#include "shell/guide/TutorialOutGame.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Display.ttf";
constexpr Insets BUTTON_INSETS{28, 28, 28, 28};

/// Plays the sample dramas over a button that one of them points at, and notes the tutorial's flags, which must
/// outlive a restart.
class DramaStand : public Node {
public:
    bool init() override
    {
        spriteFrames().loadSheet("ui/theme.plist");
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        _status = Text::create("Ready", FONT, 28);
        _status->setPosition({320, 1090});
        addChild(_status, 0, "Status");
        _flags = Text::create("", FONT, 24);
        _flags->setPosition({320, 160});
        addChild(_flags, 0, "Flags");  // read only after a change, which must not forget earlier ones

        _button("Lantern", "Light the lantern", {320, 400}, [this] {
            events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
            _status->setString("The lantern is lit");
        });
        // The number sets name, title and place alike: drama 1 stands at x 160 and drama 2 at 160
        // + 320 = 480.
        for (const int32_t drama : {1, 2}) {
            const std::string title = "Drama " + std::to_string(drama);
            _button(title, title, {160.f + 320 * (drama - 1), 960}, [this, drama, title] {
                _status->setString(title + " playing");
                // The parent is looked up at the tap, not during init, and the drama is handed
                // that node rather than this stand. The title is captured by value because the end
                // callback runs long after the loop is over.
                CharaGekiLayer::playOn(getParent(), drama, [this, title] { _status->setString(title + " ended"); });
            });
        }
        _button("Gacha", "Gacha drawn", {160, 80}, [this] {
            TutorialOutGame::setTutorialOtherBitFlag(TutorialOutGame::FLAG_GACHA_DRAWN);
            _showFlags();
        });
        _button("Team", "Team changed", {480, 80}, [this] {
            TutorialOutGame::setTutorialOtherBitFlag(TutorialOutGame::FLAG_TEAM_CHANGED);
            _showFlags();
        });
        return true;
    }

private:
    // The name is what the node is found by and the title is what the player reads; they differ
    // for the lantern and the flag buttons.
    void _button(const std::string& name, const std::string& title, Vec2 position, std::function<void()> onClick)
    {
        Button* button = Button::create("ui/button/violet.png");
        button->setInsets(BUTTON_INSETS);
        button->setFixedSize({280, 80});
        button->setTitle(title);
        button->setPosition(position);
        button->setOnClick(std::move(onClick));
        addChild(button, 0, name);
    }

    void _showFlags()
    {
        // Both flags are read again whichever button was tapped, so setting the second also shows
        // whether the first is still held: after both taps the line reads "Gacha drawn: yes, team
        // changed: yes".
        const auto said = [](bool set) { return set ? "yes" : "no"; };
        _flags->setString(
            std::string("Gacha drawn: ") +
            said(TutorialOutGame::getTutorialOtherBitFlag(TutorialOutGame::FLAG_GACHA_DRAWN)) +
            ", team changed: " + said(TutorialOutGame::getTutorialOtherBitFlag(TutorialOutGame::FLAG_TEAM_CHANGED)));
    }

    Text* _status = nullptr;
    Text* _flags = nullptr;
};

const journey::TestScene dramas("dramas", [](Layer& layer) { layer.add<DramaStand>(); });

}  // namespace
