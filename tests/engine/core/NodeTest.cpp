/*
 * Checks the scene tree: how long nodes live, what moving and pausing them does, how they are
 * found by path, how transforms and colours pass down, and how components and node memory are
 * managed. The tests build small trees under the running scene and step frames by hand, because
 * objects nobody holds are released at a frame's end. Checks on lifetime therefore depend on where
 * the steps stand. Expected coordinates come from working the transforms through by hand.
 */
#include "engine/scene/Component.h"
#include "engine/scene/ShownPath.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Misses.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>

using namespace engine;
using testing::ElementsAre;

namespace {

using NodeTest = support::EngineTest;

// Returns the new node, so calls can be nested to build a path. An empty name makes a nameless
// node.
Node* addNamed(Node* parent, const std::string& name, int32_t zOrder = 0)
{
    Node* node = Node::create();
    parent->addChild(node, zOrder, name);
    return node;
}

MATCHER_P(IsAt, point, "")
{
    *result_listener << "at " << arg.x << ", " << arg.y;
    // Rotations leave rounding errors, so points are compared by distance and not for equality.
    return arg.distance(point) < 0.01f;
}

TEST_F(NodeTest, ObjectsLiveToTheFrameEndUnlessHeld)
{
    const Weak<Node> loose = Node::create();
    const Ref<Node> held = Node::create();
    EXPECT_TRUE(loose);
    show(held.get());
    stepFrames();
    EXPECT_FALSE(loose);
    // One reference is the test's own and the other the parent's. The count is read after the step
    // because a new object is kept alive until its first frame ends.
    EXPECT_EQ(held->getReferenceCount(), 2);

    held->removeFromParent();
    EXPECT_EQ(held->getReferenceCount(), 1) << "free to recycle at once";
}

TEST_F(NodeTest, ANodeThatRemovesItselfIsDestroyedOnlyAtTheFrameEnd)
{
    struct Mortal : Node {
        explicit Mortal(bool& destroyed) : destroyed(destroyed) {}
        ~Mortal() override { destroyed = true; }
        bool& destroyed;
    };
    bool destroyed = false;
    // Starts as true so that the test fails if the scheduled callback never runs.
    bool destroyedInCallback = true;
    int32_t guardedCalls = 0;
    auto* node = show(engine::create<Mortal>(destroyed));
    const auto callback = guarded(node, [&] { ++guardedCalls; });
    stepFrames();

    callback();
    node->schedule("leave", [&] {
        node->removeFromParent();
        // The node still exists here but has left the tree, and the guard already holds the call
        // back. Of the three calls the first one alone gets through.
        callback();
        destroyedInCallback = destroyed;
    });
    stepFrames();
    callback();

    EXPECT_FALSE(destroyedInCallback);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(guardedCalls, 1);
}

TEST_F(NodeTest, MovingToAnotherParentKeepsWhatRunsAndCleanUpKeepsOnlyListeners)
{
    int32_t ticks = 0;
    int32_t heard = 0;
    Node* other = show(Node::create());
    Node* node = show(Node::create());
    // Being invisible must not stop schedules or actions, which the counts below rely on.
    node->setVisible(false);
    node->schedule("count", [&] { ++ticks; });
    node->listenTo("ping", [&](CustomEvent&) { ++heard; });
    node->runAction(act::moveBy(1, {60, 0}));
    stepFrames();

    // Within a frame even an unheld node survives the move.
    scheduler().post([&] {
        // Passing false skips the clean-up, so the schedule and the action carry on under the new
        // parent: three frames give three ticks and 60 * 3 / 60 = 3 units.
        node->removeFromParent(false);
        other->addChild(node);
    });
    stepFrames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(node->getPositionX(), 3, 0.001);

    const Ref<Node> held = node;
    // Without an argument the schedule and the action are dropped for good. The listener stays but
    // is silent while the node is off the scene, so of the two pings just the second is heard.
    node->removeFromParent();
    events().dispatch("ping");
    show(node);
    stepFrames();
    events().dispatch("ping");
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(node->getActions().empty());
    EXPECT_EQ(heard, 1);
}

TEST_F(NodeTest, PausingStopsActionsSchedulesAndListeners)
{
    int32_t calls = 0;
    Node* node = show(Node::create());
    node->schedule("count", [&] { ++calls; });
    node->listenTo("ping", [&](CustomEvent&) { ++calls; });
    node->runAction(act::call([&] { ++calls; }));
    const auto runOnce = [&] {
        stepFrames();
        events().dispatch("ping");
    };

    node->pause();
    runOnce();
    EXPECT_EQ(calls, 0);
    node->resume();
    runOnce();
    // One tick, one ping and one run of the action. Had the action run during the pause, the sum
    // would be lower here and not zero above.
    EXPECT_EQ(calls, 3);
}

TEST_F(NodeTest, ChildrenMayComeAndGoWhileTheirParentEnters)
{
    int32_t lateEntries = 0;
    Node* parent = Node::create();
    Node* first = addNamed(parent, "first");
    const Ref<Node> second = addNamed(parent, "second");
    // Changes the parent's children while the parent is walking through them. The second node must
    // not enter after its removal, and the late one must enter and settle exactly once each. The
    // reference to the second keeps it readable afterwards.
    first->setOnEnter([&] {
        second->removeFromParent();
        Node* late = Node::create();
        late->setOnEnter([&] { ++lateEntries; });
        late->setOnEnterTransitionFinished([&] { ++lateEntries; });
        parent->addChild(late);
    });
    show(parent);

    EXPECT_FALSE(second->isRunning());
    EXPECT_EQ(lateEntries, 2);
}

TEST_F(NodeTest, FindsByNamePathAndExpression)
{
    Node* root = show(Node::create());
    Node* a = addNamed(root, "a");
    addNamed(addNamed(a, "deep"), "x");
    addNamed(a, "slider_1");
    addNamed(root, "x");
    addNamed(root, "slider_22");
    addNamed(root, "odd(");
    root->addPart(Node::create());

    // A pattern without a leading // starts at the root's own children, and with it at any depth,
    // nearer levels first. An expression must match a whole name, so slider_[0-9] leaves out
    // slider_22. "odd(" is no valid expression and is matched as plain text. The part added above
    // is not among the results.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"x", {"x"}},
        {"deep", {}},
        {"a/deep/x", {"a/deep/x"}},
        {"//x", {"x", "a/deep/x"}},
        {"//deep/x", {"a/deep/x"}},
        {"//slider_.*", {"slider_22", "a/slider_1"}},
        {"//slider_[0-9]", {"a/slider_1"}},
        {".*", {"a", "x", "slider_22", "odd("}},
        {"odd(", {"odd("}},
        {"", {}},
    };
    for (const auto& [pattern, expected] : cases) {
        std::vector<std::string> paths;
        for (const Node* node : root->findAll(pattern))
            paths.push_back(node->getPath());
        EXPECT_EQ(paths, expected) << pattern;
    }
}

TEST_F(NodeTest, AShownPathPassesOverNamelessNodesAndCountsParts)
{
    // list/<nameless cell>/holder/<nameless icon>/lock, and a named part "title" with a child "text".
    Node* root = show(Node::create());
    Node* list = addNamed(root, "list");
    Node* holder = addNamed(addNamed(list, ""), "holder");
    Node* lock = addNamed(addNamed(holder, ""), "lock");
    Node* title = Node::create();
    title->setName("title");
    holder->addPart(title);
    Node* text = addNamed(title, "text");
    Node* nameless = addNamed(holder, "");

    // Named nodes may not be skipped, so //list/lock fails at holder, while the nameless cell and
    // icon do not count as steps. A double slash works at the start of a pattern but not in the
    // middle.
    const std::tuple<const Node*, const char*, bool> cases[] = {
        {lock, "//holder/lock", true},
        {lock, "//list/holder/lock", true},
        {lock, "list/holder/lock", true},
        {lock, "holder/lock", false},  // from the top, list comes first
        {lock, "//lock", true},
        {lock, "//lo.*", true},
        {lock, "//list/lock", false},
        {lock, "//holder//lock", false},
        {text, "//holder/title/text", true},
        {text, "//holder/text", false},
        {nameless, "//holder", false},  // a nameless node is shown under its parent's path, but is not that node
        {nameless, "//.*", false},
        {lock, "", false},
    };
    for (const auto& [node, pattern, fits] : cases)
        EXPECT_EQ(fitsShownPath(*node, pattern), fits) << node->getPath() << " by " << pattern;
    EXPECT_FALSE(root->tryFind("//holder/lock")) << "a lookup still goes from child to child";
}

TEST_F(NodeTest, ATypedLookupPassesOverOtherKindsAndRecordsAMiss)
{
    // Empties the record first, since misses from earlier lookups would spoil the comparison
    // below.
    Misses::take();
    addNamed(scene(), "icon");
    Sprite* sprite = Sprite::create();
    scene()->addChild(sprite, 0, "icon");

    // The plain node of the same name was added first, so a lookup that checked the type after
    // choosing by name would find nothing.
    EXPECT_EQ(scene()->find<Sprite>("icon"), sprite);
    EXPECT_FALSE(scene()->tryFind("optional"));
    EXPECT_FALSE(scene()->find("needed"));
    EXPECT_THAT(Misses::take(), ElementsAre(Miss{"node", "needed"}));
}

TEST_F(NodeTest, ConvertsThroughAnchorScaleAndClockwiseRotation)
{
    Node* parent = show(Node::create());
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* node = parent->add<Node>();
    node->setContentSize({40, 20});
    node->setAnchorPoint(anchor::center);
    node->setPosition(10, 0);
    node->setRotation(90);

    EXPECT_THAT(node->getWorldPosition(), IsAt(Vec2(120, 200)));
    // The point lies (20, 0) from the anchor. A clockwise quarter turn makes that (0, -20), the
    // position makes it (10, -20), and the parent's scale and position give (100 + 20, 200 - 40).
    EXPECT_THAT(node->toWorld({40, 10}), IsAt(Vec2(120, 160)));
    EXPECT_THAT(node->toLocal({120, 160}), IsAt(Vec2(40, 10)));
    // The box is in the parent's space: the turn swaps the sides, but the parent's scale of 2 is
    // left out.
    EXPECT_THAT(node->getBoundingBox().size.toVec2(), IsAt(Vec2(20, 40)));
}

TEST_F(NodeTest, ACounterRotationStandsUprightOnATiltedDisc)
{
    Node* table = show(Node::create());
    table->setRotation3D({-79, 0, 0});
    Node* disc = table->add<Node>();
    disc->setRotation3D({0, 0, 40});
    Node* figure = disc->add<Node>();
    // Cancels the turns above in reverse: the -40 undoes the disc and the 79 then undoes the
    // table. This works because a node's x rotation is applied to its points before its z
    // rotation.
    figure->setRotation3D({79, 0, -40});

    EXPECT_THAT(figure->toWorld({30, 50}), IsAt(Vec2(30, 50)));
    EXPECT_LT(table->getWorldTransform().apply3({0, 100}).z, 0) << "the far side is the upper one";
}

TEST_F(NodeTest, TouchesAndPixelsAgreeUnderPerspective)
{
    Sprite* card = show(Sprite::createPlain({300, 600}, colors::red));
    card->setPosition(320, 568);
    card->setRotation3D({-60, 0, 0});
    // Moves the card's middle to x = 340, so without perspective its right edge would be at 490.
    // The point at 520 is on the card near the viewer, and the one at 480 is off it further away.
    card->setExtraTransform(Mat4::translation({20, 0}));

    // The near edge is wider than the card, and the far edge narrower.
    const std::pair<Vec2, bool> cases[] = {
        {{520, 385}, true}, {{480, 675}, false}, {{440, 675}, true}, {{320, 700}, false}};
    for (const auto& [point, isOnCard] : cases) {
        EXPECT_EQ(card->containsScreenPoint(point), isOnCard) << point.x << ", " << point.y;
        // Compares the drawn pixel with the hit test, so the two cannot drift apart unnoticed.
        EXPECT_EQ(pixelAt(point) == colors::red, isOnCard) << point.x << ", " << point.y;
    }
    EXPECT_THAT(*card->fromScreen(card->toScreen({25, 70})), IsAt(Vec2(25, 70)));
}

TEST_F(NodeTest, ColourAndOpacityCascadeOnlyWhenAskedButAlwaysToParts)
{
    Node* parent = show(Node::create());
    Node* child = parent->add<Node>();
    Node* part = Node::create();
    parent->addPart(part);
    parent->setColor(colors::red);
    parent->setOpacity(51);
    child->setOpacity(100);
    EXPECT_EQ(child->getDisplayedColor(), Rgba(colors::white, 100));
    EXPECT_EQ(part->getDisplayedColor(), Rgba(colors::red, 51));

    parent->setCascadeOpacity(true);
    // The opacity is 100 * 51 / 255 = 20. The colour stays white because its cascade was not asked
    // for.
    EXPECT_EQ(child->getDisplayedColor(), Rgba(colors::white, 20));
    show(child);
    EXPECT_EQ(child->getDisplayedColor(), Rgba(colors::white, 100));
}

}  // namespace

namespace {

/// Notes what happens to it, and what its owner was then.
class Probe : public Component {
public:
    Probe(std::string name, std::vector<std::string>& log) : Component(std::move(name)), _log(log) {}

protected:
    void onAdd() override { _log.push_back("add " + getName() + " to " + getOwner()->getName()); }
    // The owner is used without a check, so it must still be set, with its name intact, even when
    // the removal comes from the owner's own destruction.
    void onRemove() override { _log.push_back("remove " + getName() + " from " + getOwner()->getName()); }

private:
    // A reference, so the log must outlive the probe. The test declares it before the owner for
    // that reason.
    std::vector<std::string>& _log;
};

TEST_F(NodeTest, ComponentsAreHeldByNameUntilRemovedOrTheirOwnerGoes)
{
    std::vector<std::string> log;
    const Weak<Probe> first = engine::create<Probe>("stamp", log);
    Ref<Node> owner = Node::create();
    owner->setName("button");
    ASSERT_TRUE(Component::add(owner.get(), first.get()));
    // A refused component gets no onAdd call, which is why the log has no entry for this one or
    // for "loose".
    EXPECT_FALSE(Component::add(owner.get(), engine::create<Probe>("stamp", log))) << "one of a name";
    Node* other = addNamed(owner.get(), "other");
    EXPECT_FALSE(Component::add(other, first.get())) << "one owner at a time";
    EXPECT_FALSE(Component::add(nullptr, engine::create<Probe>("loose", log)));
    ASSERT_TRUE(Component::add(owner.get(), engine::create<Probe>("second", log)));
    stepFrames();
    EXPECT_EQ(Component::get(owner.get(), "stamp"), first.get()) << "the node holds it past the frame's end";

    Component::remove(owner.get(), "second");
    Component::remove(owner.get(), "absent");
    EXPECT_EQ(Component::get(owner.get(), "second"), nullptr);
    // The frame stepped above has ended, so this was the last hold on the owner. Its remaining
    // component goes with it and reports its removal.
    owner.reset();
    stepFrames();
    EXPECT_FALSE(first);
    EXPECT_THAT(log, ElementsAre("add stamp to button", "add second to button", "remove second from button",
                                 "remove stamp from button"));
}

/// A node with room of its own, filled with one byte, to see that no other node's memory overlaps it.
template <size_t bytes>
struct Padded : Node {
    explicit Padded(std::byte fill) { payload.fill(fill); }
    bool isIntact(std::byte fill) const
    {
        return std::ranges::all_of(payload, [fill](std::byte byte) { return byte == fill; });
    }
    std::array<std::byte, bytes> payload;
};

TEST_F(NodeTest, NodesOfEverySizeGetMemoryOfTheirOwnThatIsReusedOnlyOnceFreed)
{
    struct Held {
        Ref<Node> node;
        const std::byte* start;
        size_t size;
        std::byte fill;
        // Each padding size is a type of its own, so the check is stored as a function. It
        // captures a bare pointer and may be called just while the reference above is held.
        std::function<bool()> isIntact;
    };
    std::vector<Held> held;
    int32_t made = 0;
    const auto makeOne = [&]<size_t bytes>() {
        // Nodes of one size are 7 apart in the count, and 251 is prime, so a fill returns within a
        // size only after 251 rounds. An overwrite by a neighbour thus shows.
        const auto fill = static_cast<std::byte>(++made % 251);
        auto* node = engine::create<Padded<bytes>>(fill);
        held.push_back({node, reinterpret_cast<const std::byte*>(node), sizeof *node, fill,
                        [node, fill] { return node->isIntact(fill); }});
    };
    const auto makeRound = [&] {
        // Sizes of whole cache lines and just over, up to the largest pooled node and just over, and far over.
        makeOne.operator()<1>();
        // If a node took 200 bytes, 200 % 64 = 8 would give 55 bytes here, 255 in all, which
        // alignment rounds up to 256. The next line would give 257, just past the boundary.
        makeOne.operator()<63 - sizeof(Node) % 64>();
        makeOne.operator()<65 - sizeof(Node) % 64>();
        makeOne.operator()<200>();
        // The total is exactly 4096 bytes, and one more on the next line. This needs a node
        // smaller than 4096 bytes, as the unsigned subtraction would wrap otherwise.
        makeOne.operator()<4096 - sizeof(Node)>();
        makeOne.operator()<4097 - sizeof(Node)>();
        makeOne.operator()<20000>();
        // A sprite has no fill to check, and its null start keeps it out of the checks below.
        held.push_back({Sprite::create(), nullptr, 0, {}, {}});
    };
    for (int32_t round = 0; round < 300; ++round)
        makeRound();
    // Every other node goes, and new ones take the freed memory.
    for (size_t i = 0; i < held.size(); i += 2)
        held[i].node.reset();
    // Letting go of a reference is not enough while the frame still holds new objects. Without
    // this step the next rounds would find no freed memory to reuse.
    stepFrames();
    for (int32_t round = 0; round < 150; ++round)
        makeRound();

    // Points into held, which must not grow from here on.
    std::vector<const Held*> live;
    for (const Held& node : held) {
        if (!node.node || !node.start)
            continue;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(node.start) % alignof(std::max_align_t), 0u);
        EXPECT_TRUE(node.isIntact()) << "a node of " << node.size << " bytes was overwritten";
        live.push_back(&node);
    }
    // Once sorted by address, comparing neighbours is enough: if each node ends at or before the
    // next one's start, no two overlap.
    std::ranges::sort(live, {}, &Held::start);
    for (size_t i = 1; i < live.size(); ++i)
        EXPECT_LE(live[i - 1]->start + live[i - 1]->size, live[i]->start) << "nodes overlap";
    // A round adds eight entries, the sprite last. Dropping the even indexes frees the first,
    // third, fifth and seventh node and leaves three, so 300 * 3 + 150 * 7 = 1950.
    EXPECT_EQ(live.size(), 300u * 3 + 150u * 7) << "of the first round's seven sizes, four were freed";
}

}  // namespace
