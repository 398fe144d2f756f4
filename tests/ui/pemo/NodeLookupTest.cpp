/*
 * Checks finding nodes by the end of their path, the map that remembers where a name was found,
 * and the touchable cover that DetailDialogs lays over an icon's button. The fixture hangs a root
 * called "Node" into the scene, and each test builds its own small tree below it.
 */
#include "ui/pemo/nodes/NodeLookup.h"

#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/pemo/nodes/DetailDialogs.h"
#include "ui/pemo/nodes/NodeHelpers.h"

using namespace engine;

namespace {

class NodeLookup : public support::GameTest {
protected:
    template <class T = Node>
    T* add(Node* parent, const std::string& name)
    {
        T* node = parent->add<T>();
        node->setName(name);
        return node;
    }

    Node* root = add(scene(), "Node");
};

TEST_F(NodeLookup, MatchesTheEndsOfPaths)
{
    add(add(root, "OK"), "Text");
    add(add(add(root, "Box"), "Node"), "Text");
    add(root, "a/b");
    add(add<ScrollView>(root, "List"), "Row");

    // "Node" matches the root and the one inside "Box", while a leading slash ties the path to the
    // root. So "/Node/Text" finds nothing, as both texts lie deeper. In "a@b" the @ stands for a
    // slash within a name.
    const std::pair<const char*, size_t> cases[] = {{"Text", 2},     {"OK/Text", 1}, {"Node", 2},       {"/Node", 1},
                                                    {"/Node/OK", 1}, {"/OK", 0},     {"/Node/Text", 0}, {"a@b", 1},
                                                    {"List/Row", 1}, {"", 0}};
    for (const auto& [name, count] : cases)
        EXPECT_EQ(Pemo::findChildrenByName(root, name).size(), count) << name;
    // Two nodes match, so asking for a single one gives null.
    EXPECT_FALSE(Pemo::findNodeByName(root, "Text"));
}

TEST_F(NodeLookup, AMapFollowsItsRememberedPathUntilThatBreaks)
{
    Pemo::NodeMap map;
    Node* first = add(add<ScrollView>(root, "List"), "Row");
    EXPECT_EQ(Pemo::findNodeByName(root, "Row", &map), first);
    Node* second = add(root, "Row");
    // Without the map "Row" would now be ambiguous; the remembered path still leads to the first.
    EXPECT_EQ(Pemo::findNodeByName(root, "Row", &map), first);

    Node* elsewhere = add(add(scene(), "Other"), "Row");
    // The remembered path does not exist under this parent, so the lookup searches afresh.
    EXPECT_EQ(Pemo::findNodeByName(elsewhere->getParent(), "Row", &map), elsewhere);
    first->removeFromParent();
    EXPECT_EQ(Pemo::findNodeByName(root, "Row", &map), second);
}

TEST_F(NodeLookup, ACoverFitsTheButtonOfAnIconOfAKnownType)
{
    add<Button>(root, "Button")->setFixedSize({96, 80});
    Pemo::DetailDialogs dialogs;
    // Before setup a cover is still returned, but it is attached to nothing.
    EXPECT_FALSE(dialogs.createTouchableCoverWidget(5, 1, 1, false, root, false)->getParent());

    dialogs.setup(scene(), nullptr, nullptr);
    const Widget* cover = dialogs.createTouchableCoverWidget(5, 1, 1, false, root, false);
    EXPECT_EQ(cover->getParent(), root);
    EXPECT_EQ(cover->getContentSize(), Size(96, 80));
    // Types 10 and 8 get no cover at all, even after setup.
    EXPECT_FALSE(dialogs.createTouchableCoverWidget(10, 1, 1, false, root, false));
    EXPECT_FALSE(dialogs.createTouchableCoverWidget(8, 1, 1, false, root, false));
}

}  // namespace
