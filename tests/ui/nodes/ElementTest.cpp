#include "ui/nodes/Element.h"
#include "support/EngineTest.h"

#include <vector>

using namespace engine;

namespace {

using ElementTest = support::EngineTest;

/// A row of five members 36 wide, centred on x -120, -60, 0, 60 and 120 of the row: it spans -138 to 138.
std::vector<Node*> fillRow(Node* row)
{
    std::vector<Node*> members;
    for (const float x : {-120.0f, -60.0f, 0.0f, 60.0f, 120.0f}) {
        Node* member = Node::create();
        member->setContentSize({36, 36});
        member->setAnchorPoint({0.5f, 0.5f});
        member->setPosition({x, 10});
        row->addChild(member);
        members.push_back(member);
    }
    return members;
}

TEST_F(ElementTest, TheShownMembersOfARowStandInItsMiddleAtTheirOwnSpacing)
{
    // Shown, from the left, and where each member stands afterwards. Two shown span -138 to -42: moved by 90.
    // Three span -138 to 18: by 60. The first and the last span the whole row and stay, as does a row with none shown.
    struct Case {
        std::vector<bool> shown;
        std::vector<float> after;
    };
    const Case cases[] = {
        {{true, true, false, false, false}, {-30, 30, 0, 60, 120}},
        {{true, true, true, false, false}, {-60, 0, 60, 60, 120}},
        {{false, true, false, false, false}, {-120, 0, 0, 60, 120}},
        {{true, false, false, false, true}, {-120, -60, 0, 60, 120}},
        {{true, true, true, true, true}, {-120, -60, 0, 60, 120}},
        {{false, false, false, false, false}, {-120, -60, 0, 60, 120}},
    };
    for (const Case& example : cases) {
        Node* row = show(Node::create());
        row->setPosition({320, 900});
        const std::vector<Node*> members = fillRow(row);
        for (size_t i = 0; i < members.size(); ++i)
            members[i]->setVisible(example.shown[i]);
        ui::centreShownMembers(row);
        for (size_t i = 0; i < members.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(members[i]->getPositionX(), example.after[i]);
            EXPECT_FLOAT_EQ(members[i]->getPosition().y, 10);
        }
    }
    ui::centreShownMembers(nullptr);  // a missing row is left alone
}

}  // namespace
