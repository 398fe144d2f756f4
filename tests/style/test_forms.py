import tempfile
import textwrap
import unittest
from pathlib import Path

import figures
import forms


def tree(files):
    return forms.Tree({name: textwrap.dedent(text) for name, text in files.items()})


def found(files, rule, path="screens/shop/ShopLayer.cpp"):
    """What one rule finds in one file of a small tree: (line, what)."""
    made = tree(files)
    return forms.CHECKS[rule](made, path)


class TreeTest(unittest.TestCase):
    def test_screens_and_parts_write_no_replaced_form_beyond_the_allowlist(self):
        refused, unused = forms.check(forms.Tree.read())
        self.assertEqual([f"src/{p}:{n}: {rule}: {what}" for p, n, rule, what in refused], [], "the kit replaced these")
        self.assertEqual(unused, [], "these lines of allowed-forms.txt allow nothing any more")


class HandCentringTest(unittest.TestCase):
    def test_the_arithmetic_of_centring_in_each_shape(self):
        cases = [
            ("_root->setPosition((visible.width - design.width) / 2, (visible.height - design.height) / 2);", 2),
            ("place = {(design.width - visible.width) / 2.0f, 0};", 1),
            ("node->setPosition((GameApp::getVisibleSize() - GameApp::getDesignSize()).center());", 1),
            ("movie->setPosition((GameApp::getDesignSize() - GameApp::getVisibleSize()).center());", 1),
            ("const Vec2 at(std::trunc((design.height - visibleSize.height) * 0.5f), 0);", 1),
            ("button.setPosition(visibleSize().center() - GameApp::getDesignSize().center());", 1),
            ("x = -(GameApp::getVisibleSize().width -\n        GameApp::getDesignSize().width) / 2;", 1),
            # Not centring: a list widened to the screen, the design's own middle, the kit's rectangle.
            ("offset = (visible.width - before.width) * anchor.x;", 0),
            ("disc->setPosition({design.width / 2, design.height / 2 - DROP});", 0),
            ("layout->setPosition(GameApp::getDesignRect().origin);", 0),
            ("// was (visible.width - design.width) / 2", 0),
        ]
        for line, count in cases:
            with self.subTest(line=line):
                self.assertEqual(len(found({"screens/shop/ShopLayer.cpp": line}, "hand-centring")), count)


class DialogByHandTest(unittest.TestCase):
    KIT = {
        "ui/dialogs/DialogBase.h": "class DialogBase : public engine::Node {\n};\n",
        "ui/dialogs/DialogResult.h": "class DialogResult : public TNodeObject<DialogResult, DialogBase> {\n};\n",
        "shell/resume/SuspendDataProcess.h": "class SuspendDataProcess : public DialogBase {\n};\n",
        "parts/live/RankingBoard.h": "class RankingBoard : public TNodeObject<RankingBoard> {\n};\n",
        "parts/live/LiveTop.cpp": "void f()\n{\n    ui::makeDialog<RankingBoard>(nullptr);\n}\n",
        "screens/shop/ShopLayer.h": "using Notice = DialogResult;\n",
    }

    def cases(self):
        return [
            ("made, set up, then added under another name", "_dialog = DialogResult::create();\n    _dialog->setup();\n"
             "    addChildPopupNode(_dialog, 0);", 1),
            ("a class named a dialog, added by an element", "auto* result = DialogSeasonResult::create();\n"
             "    _layout.addChild(result);", 1),
            ("through a member's get()", "_ranking = DialogLiveRanking::create();\n"
             "    (_layer ? _layer : static_cast<Node*>(this))->addChild(_ranking.get());", 1),
            ("a dialog by its base only", "addChild(SuspendDataProcess::create(), 5);", 1),
            ("a class that the kit makes elsewhere", "Ref<RankingBoard> board{RankingBoard::create()};\n"
             "    holder->addChild(board);", 1),
            ("by the alias of its header", "_notice = Notice::create();\n    addChild(_notice, 90);", 1),
            ("handed to a lambda that adds it", "const auto make = [this](int page, auto* dialog) {\n"
             "        addChild(dialog);\n    };\n    make(1, DialogResult::create());", 1),
            ("the kit's maker", "_dialog = ui::addDialog<DialogResult>(this, &_lock);", 0),
            ("a node that is no dialog", "auto* sprite = Sprite::create();\n    addChild(sprite);", 0),
            ("made and handed on unadded", "factory([]() { return DialogResult::create(); });", 0),
            ("handed to a lambda that does not add it", "const auto keep = [this](auto* dialog) { _kept = dialog; };\n"
             "    keep(DialogResult::create());\n    addChild(_other);", 0),
        ]

    def test_a_dialog_made_and_then_added_in_one_function(self):
        for name, body, count in self.cases():
            with self.subTest(name):
                files = dict(self.KIT)
                files["screens/shop/ShopLayer.cpp"] = f"void ShopLayer::open()\n{{\n    {body}\n}}\n"
                self.assertEqual(len(found(files, "dialog-by-hand")), count)

    def test_the_dialogs_own_create_is_no_making(self):
        files = dict(self.KIT)
        files["screens/shop/DialogShop.cpp"] = (
            "DialogShop* DialogShop::create()\n{\n    auto* made = new DialogShop();\n    addChild(made);\n"
            "    return made;\n}\n"
        )
        self.assertEqual(found(files, "dialog-by-hand", "screens/shop/DialogShop.cpp"), [])


class HandLeaveTest(unittest.TestCase):
    def test_a_scene_switched_through_the_scene_manager(self):
        cases = [
            ("CustomSceneManager::getInstance()->toReplaceScene(SCENE_STAGE, nullptr, setting.get());", ["toReplaceScene"]),
            ("scenes->setTransitionMode(TRANSITION_FADE);\n    scenes->toReplaceScene(id, &way);",
             ["setTransitionMode", "toReplaceScene"]),
            ("scenes.toBackScene(nullptr);\n    manager()->toPrevScene(&intent);", ["toBackScene", "toPrevScene"]),
            # The kit, the battle's own leave (which goes through it) and the loading screen's last step.
            ("ui::leave(SCENE_HOME);\n    ui::leaveBack();", []),
            ("toReplaceScene(SCENE_TITLE, nullptr, nullptr);\n    return StageLayer_Game::toReplaceScene(id, s);", []),
            ("scenes.toReplaceSceneDirect(_route.to, scene);", []),
            ("// scenes->toReplaceScene(SCENE_HOME);", []),
        ]
        for body, expected in cases:
            with self.subTest(body=body):
                files = {"screens/shop/ShopLayer.cpp": f"void ShopLayer::leave()\n{{\n    {body}\n}}\n"}
                self.assertEqual([what for _, what in found(files, "hand-leave")], expected)


class InitCompletionTest(unittest.TestCase):
    SIGNATURE = "bool ShopLayer::requestInitConnection(ServerAPICall* call, const HttpClient::Completion& completion)\n"

    def test_an_entry_completion_kept_or_run_by_the_screen(self):
        cases = [
            ("    _kept = completion;\n    return send(call);", [3]),
            ("    call->request(List(), [completion](HttpClient* c, HttpResponse* r) {\n        completion(c, r);\n"
             "    });\n    return true;", [3, 4]),
            ("    _initCompletion = completion;\n    return true;", [3]),
            ("    return _entry.then<List>().then<Info>().start(this, call, completion);", []),
            ("    return Events::addRequests(_entry) && _entry.start(this, call, completion);", []),
        ]
        for body, lines in cases:
            with self.subTest(body=body):
                files = {"screens/shop/ShopLayer.cpp": f"{self.SIGNATURE}{{\n{body}\n}}\n"}
                self.assertEqual(sorted({line for line, _ in found(files, "init-completion")}), lines)

    def test_the_old_member_and_an_inline_entry_without_requests(self):
        header = (
            "class ShopLayer : public SceneBaseLayer {\n"
            "    bool requestInitConnection(ServerAPICall*, const engine::HttpClient::Completion&) override"
            " { return false; }\n"
            "    engine::HttpClient::Completion _initCompletion;\n"
            "};\n"
        )
        files = {"screens/shop/ShopLayer.h": header}
        self.assertEqual(found(files, "init-completion", "screens/shop/ShopLayer.h"), [(3, "_initCompletion")])


class DialogBackKeyTest(unittest.TestCase):
    KIT = {
        "ui/dialogs/DialogBase.h": "class DialogBase : public engine::Node {\n};\n",
        "ui/dialogs/DialogConfirm.h": "class DialogConfirm : public TNodeObject<DialogConfirm, DialogBase> {\n};\n",
        "parts/shop/Receipt.h": "class Receipt : public TNodeObject<Receipt, DialogBase> {\n};\n",
    }

    def test_a_hand_listener_for_a_dialogs_back_key(self):
        back = "NodeUtils::addEventListenerBackKey({}, [] {{ return true; }});"
        cases = [
            # In a dialog's own member, by its name or by its base.
            ("screens/shop/DialogShop.cpp", "void DialogShop::setup()", back.format("this"), ["addEventListenerBackKey(this)"]),
            ("parts/shop/Receipt.cpp", "void Receipt::setup()", "listenToKeys()->onReleased = onKey;", ["listenToKeys"]),
            ("parts/shop/Receipt.cpp", "void Receipt::setup()", "this->listenToKeys();", ["listenToKeys"]),
            # On a dialog that a screen holds.
            ("screens/shop/ShopLayer.cpp", "void ShopLayer::ask()",
             "DialogConfirm* dialog = ui::addDialog<DialogConfirm>(node, &_lock);\n    " + back.format("dialog"),
             ["addEventListenerBackKey(dialog)"]),
            ("screens/shop/ShopLayer.cpp", "void ShopLayer::ask()",
             "engine::Ref<DialogConfirm> kept;\n    " + back.format("kept"), ["addEventListenerBackKey(kept)"]),
            ("screens/shop/ShopWindow.cpp", "void openWindow(DialogBase& window)", "window.listenToKeys();",
             ["listenToKeys"]),
            # The screen's own key, a cover that is no dialog, and the one form.
            ("screens/shop/ShopLayer.cpp", "void ShopLayer::setup()", back.format("this"), []),
            ("screens/shop/ShopLayer.cpp", "void ShopLayer::setup()",
             "engine::Node* cover = Node::create();\n    " + back.format("cover"), []),
            ("screens/shop/ShopLayer.cpp", "void ShopLayer::ask()",
             "DialogConfirm* dialog = make();\n    dialog->onBackKey(close, {.whileHidden = true});", []),
            ("screens/shop/ShopLayer.cpp", "void ShopLayer::setup()", "listenToKeys()->onReleased = onKey;", []),
        ]
        for path, head, body, expected in cases:
            with self.subTest(body=body):
                files = dict(self.KIT)
                files[path] = f"{head}\n{{\n    {body}\n}}\n"
                self.assertEqual([what for _, what in found(files, "dialog-back-key", path)], expected)

    def test_a_member_of_a_dialogs_type_and_an_inline_member_of_a_dialog(self):
        files = dict(self.KIT)
        files["screens/shop/ShopLayer.h"] = "class ShopLayer : public Layer {\n    DialogConfirm* _confirm = nullptr;\n};\n"
        files["screens/shop/ShopLayer_Ask.cpp"] = (
            "void ShopLayer::ask()\n{\n    NodeUtils::addEventListenerBackKey(_confirm, [] { return true; });\n}\n"
        )
        files["parts/shop/Receipt.h"] = (
            "class Receipt : public TNodeObject<Receipt, DialogBase> {\n"
            "    void listen() { listenToKeys(); }\n"
            "};\n"
        )
        self.assertEqual(found(files, "dialog-back-key", "screens/shop/ShopLayer_Ask.cpp"),
                         [(3, "addEventListenerBackKey(_confirm)")])
        self.assertEqual(found(files, "dialog-back-key", "parts/shop/Receipt.h"), [(2, "listenToKeys")])


class NumberedCaseTest(unittest.TestCase):
    def test_a_number_among_named_labels(self):
        cases = [
            ("case 0:\n    case STEP_IDLE: return;\n    case 29: break;", ["case 0:", "case 29:"]),
            ("case Step::Show: return show();\n    case 3:\n    case Step::Wait: return;", ["case 3:"]),
            ("case Kind::A: break;\n    case 0x10: break;\n    case -1: break;", ["case 0x10:", "case -1:"]),
            # All numbers (a rarity, a count), all names, or a numbered switch inside a named one's case.
            ("case 1: return A;\n    case 2: return B;", []),
            ("case STEP_IDLE: return;\n    case STEP_SHOW: return show();", []),
            ("case STEP_ROLL:\n        switch (face) {\n        case 1: return one();\n        case 6: return six();\n"
             "        }\n        return;\n    case STEP_DONE: return;", []),
            ("case 'a': return A;\n    default: return other();", []),
        ]
        for labels, expected in cases:
            with self.subTest(labels=labels):
                files = {"screens/shop/ShopLayer.cpp": f"void f(int32_t step)\n{{\n    switch (step) {{\n    {labels}\n"
                         "    }\n}\n"}
                self.assertEqual([what for _, what in found(files, "numbered-case")], expected)


class NumberedStepTest(unittest.TestCase):
    MACHINES = {
        "ui/steps/StepMachine.h": "namespace ui {\ntemplate <class State>\nclass StepMachine {\n};\n}\n",
        "screens/shop/ShopLayer.h": """\
            class ShopLayer : public SceneBaseLayer {
                struct Fan : ui::StepMachine<Turn> {
                    Fan() : ui::StepMachine<Turn>(Turn::Still) {}
                };
                enum class Step { Idle, Show };
                ui::StepMachine<Step> _steps{Step::Idle};
                Fan _fan;
                std::bitset<8> _seen;
            };
            """,
    }

    def test_a_machine_that_numbers_its_steps(self):
        cases = [
            # A switch of numbers over a machine's step, over the step that `run` hands its body, or moving a machine.
            ("switch (_steps.state()) {\n    case 1: return;\n    case 2: return;\n    }",
             ["case 1:", "case 2:"]),
            ("_steps.run(dt, [this](int32_t state) {\n        switch (state) {\n        case 0: return;\n"
             "        case 4: return;\n        }\n    });", ["case 0:", "case 4:"]),
            ("switch (phase) {\n    case 1:\n        _other.go(ready ? 4 : 9);\n        break;\n"
             "    case 4: break;\n    }",
             ["case 1:", "case 4:"]),
            # A machine of the tree (or one derived from it) moved to, asked for, or compared with a number.
            ("_steps.set(3);\n    _fan.request(7);\n    if (_fan.is(2) || _fan.state() == 5)\n"
             "        _steps.go(t ? 1 : 2);",
             ["go(t ? 1 : 2)", "is(2)", "request(7)", "set(3)", "state() == 5"]),
            ("SmallFan& m = _fan;\n    m.set(2);", []),
            ("Fan& m = _fan;\n    m.set(2);", ["set(2)"]),
            # Named steps, a switch over data, and a number set on what is no machine.
            ("switch (_steps.state()) {\n    case Step::Idle: return;\n    case Step::Show: return show();\n    }", []),
            ("switch (rarity) {\n    case 1: return A;\n    case 5:\n        _steps.go(Step::Show);\n"
             "        return B;\n    }", []),
            ("_seen.set(3);\n    _steps.go(Step::Show);\n    label->set(2);", []),
        ]
        for body, expected in cases:
            with self.subTest(body=body):
                files = dict(self.MACHINES)
                files["screens/shop/ShopLayer.cpp"] = f"void ShopLayer::update(float dt)\n{{\n    {body}\n}}\n"
                self.assertEqual(sorted(what for _, what in found(files, "numbered-step")), sorted(expected))
                self.assertEqual(found(files, "numbered-case"), [], "no number stands among named labels")

    def test_a_machine_kept_over_a_number_or_started_at_one(self):
        cases = [
            ("ui::StepMachine<int32_t> _steps{1};", ["StepMachine<int32_t>", "_steps{1}"]),
            ("ui::StepMachine<int32_t> _steps{STATE_NONE};", ["StepMachine<int32_t>"]),
            ("ui::StepMachine<Step> _steps{0};", ["_steps{0}"]),
            ("StepMachine<uint8_t> steps;", ["StepMachine<uint8_t>"]),
            ("struct Small : ui::StepMachine<int32_t> {\n    Small() : ui::StepMachine<int32_t>(0) {}\n};",
             ["StepMachine<int32_t>", "StepMachine<int32_t>", "StepMachine{0}"]),
            ("ui::StepMachine<Step> _steps{Step::Idle};", []),
            ("ui::DialogSteps<State> _steps{State::Closed};", []),
            ("std::vector<int32_t> _counts{3};", []),
        ]
        for declaration, expected in cases:
            with self.subTest(declaration=declaration):
                files = {"screens/shop/ShopLayer.h": f"class ShopLayer {{\n    {declaration}\n}};\n"}
                self.assertEqual(
                    sorted(what for _, what in found(files, "numbered-step", "screens/shop/ShopLayer.h")),
                    sorted(expected),
                )


class IntentKeyTest(unittest.TestCase):
    FILES = {
        "shell/intents/HomeIntent.h": """\
            struct HomeIntent {
                static constexpr const char* KEY_AREA = "area";
                void writeTo(Intent& intent) const { intent[KEY_AREA] = area; }
            };
            """,
        "screens/shop/ShopLayer.h": """\
            class ShopLayer : public SceneBaseLayer {
            public:
                static constexpr const char* KEY_BACK_SCENE_ID = "shop_back_scene_id";
                static constexpr const char* KEY_SEEN = "shopSeen";  // a preference
                static constexpr const char* CSB_FILE = "menu/shop.csb";
                struct Values {
                    static constexpr const char* _key_material1 = "material1";
                    static constexpr const char* _key_material2 = "material2";
                    static constexpr const char* _key_material[] = {_key_material1, _key_material2};
                };
            };
            """,
        "screens/shop/ShopLayer.cpp": """\
            bool ShopLayer::initWithIntent(const Intent* intent, engine::Object* setting)
            {
                _back = intentValue(intent, KEY_BACK_SCENE_ID, 0);
                for (const char* key : Values::_key_material)
                    if (intent && intent->contains(key))
                        _materials.push_back(intentValue<int32_t>(intent, key, 0));
                _seen = UserPreferences::getInstance()->getIntegerForKey(KEY_SEEN);
                _area = intentValue(intent, HomeIntent::KEY_AREA, false);
                _file = Files::read(CSB_FILE);
                return true;
            }
            """,
        "screens/home/HomeLayer.cpp": """\
            void HomeLayer::toShop(const Intent* intent)
            {
                Intent next;
                next["shop_back_scene_id"] = 3;
                const Intent way{{"area", true}, {HomeIntent::KEY_AREA, false},
                                 {"mode", 2}};
                const int32_t event = valueOr(*intent, "EventId", 0);
                const bool known = intent->contains("gachaIndex") || (*intent)["count"].asBool();
                _detail->_resultIntent["strengthen_back_scene_id"] = 1;
                json["area"] = prefs->getIntegerForKey("shopSeen");
                _label = messageText("area");
            }
            """,
    }

    def test_a_string_key_in_a_screen_or_part_whichever_way_it_is_written(self):
        made = tree(self.FILES)
        self.assertEqual(
            forms.intent_key(made, "screens/home/HomeLayer.cpp"),
            [(4, '"shop_back_scene_id"'), (5, '"area"'), (6, '"mode"'), (7, '"EventId"'), (8, '"count"'),
             (8, '"gachaIndex"'), (9, '"strengthen_back_scene_id"')],
        )

    def test_a_constant_of_a_screen_that_is_used_as_a_key_but_not_a_preference_or_the_intents_own(self):
        made = tree(self.FILES)
        self.assertEqual(
            forms.intent_key(made, "screens/shop/ShopLayer.h"),
            [(3, "KEY_BACK_SCENE_ID"), (7, "_key_material1"), (8, "_key_material2")],
        )
        self.assertEqual(forms.intent_key(made, "screens/shop/ShopLayer.cpp"), [])


class AllowlistTest(unittest.TestCase):
    FILES = {
        "screens/shop/ShopLayer.cpp": "void f()\n{\n    scenes->toReplaceScene(SCENE_HOME);\n"
        "    node->setPosition((visible.width - design.width) / 2, 0);\n}\n",
        "parts/shop/ShopPart.cpp": "void g()\n{\n    scenes->toBackScene();\n}\n",
        "chrome/Leave.cpp": "bool leave()\n{\n    scenes->setTransitionMode(TRANSITION_FADE);\n}\n",
    }

    def check(self, allowed):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "allowed.txt"
            path.write_text(textwrap.dedent(allowed))
            refused, unused = forms.check(tree(self.FILES), path)
        return [(p, rule) for p, _, rule, _ in refused], unused

    def test_a_line_allows_one_rule_in_one_file_and_must_still_allow_something(self):
        everything = [
            ("parts/shop/ShopPart.cpp", "hand-leave"),
            ("screens/shop/ShopLayer.cpp", "hand-centring"),
            ("screens/shop/ShopLayer.cpp", "hand-leave"),
        ]
        self.assertEqual(self.check(""), (everything, []), "the chrome's own switch is not read")
        self.assertEqual(
            self.check(
                """
                # comments and blank lines are skipped
                screens/shop/ShopLayer.cpp hand-leave  # the shop leaves by itself
                parts/shop/ShopPart.cpp hand-leave  # so does its part
                screens/shop/ShopLayer.cpp numbered-case  # nothing here any more
                """
            ),
            ([("screens/shop/ShopLayer.cpp", "hand-centring")], [5]),
        )

    def test_a_line_names_one_file_and_a_known_rule_once_with_its_reason(self):
        for number, line in [
            (1, "screens/shop/ShopLayer.cpp hand-leave\n"),
            (2, "\nscreens/shop/ShopLayer.cpp  # no rule\n"),
            (1, "screens/shop/ hand-leave  # a folder\n"),
            (1, "screens/*/ShopLayer.cpp hand-leave  # a wildcard\n"),
            (1, "screens/shop/ShopLayer.cpp leaving  # no such rule\n"),
            (2, "screens/shop/ShopLayer.cpp hand-leave  # once\nscreens/shop/ShopLayer.cpp hand-leave  # twice\n"),
        ]:
            with self.subTest(line=line), self.assertRaisesRegex(ValueError, f"allowed.txt:{number}"):
                self.check(line)


class FiguresTest(unittest.TestCase):
    """What the figures read on a small tree, where a count could take a declaration for a call or a body for another."""

    FILES = {
        "shell/scene/SceneBaseLayer.h": """\
            class SceneBaseLayer : public engine::Layer {
            public:
                virtual std::vector<std::string> precreateCsbFilename() { return {}; }
                virtual void preloadFile() {}
                virtual bool preinit(const Intent*, engine::Object*) { return true; }
            };
            """,
        "screens/shop/ShopLayer.h": """\
            class ShopLayer : public SceneBaseLayer {
                std::vector<std::string> precreateCsbFilename() override { return {}; }
                void preloadFile() override {}
                bool preinit(const Intent*, engine::Object*) override { return _ready; }
                void backButtonFunc() { _back.press(); }
                virtual bool toReplaceScene(eSceneID id);
            };
            """,
        "screens/shop/ShopLayer.cpp": """\
            bool ShopLayer::toReplaceScene(eSceneID id)
            {
                return ui::leave(id);
            }

            void ShopLayer::leave()
            {
                toReplaceScene(SCENE_HOME);
                CustomSceneManager::getInstance()->toReplaceScene(SCENE_HOME);
                return ShopBase::toReplaceScene(SCENE_HOME);
            }
            """,
        "base/app/Clock.h": "class Clock {\npublic:\n    void tick();\n};\n",
        "top/Clock.cpp": "void Clock::tick()\n{\n}\n",
        "net/requests/EndRequests.h": "struct PostEnd {\n    void setup(const Controller*);\n};\n"
        "struct PostQuit {\n    void send();\n};\n",
        "battle/requests/EndRequests_Setup.cpp": "void PostEnd::setup(const Controller* controller)\n{\n}\n",
        "net/requests/EndRequests.cpp": "void PostQuit::send()\n{\n}\n",
    }

    def test_restated_defaults_calls_and_bodies_on_another_floor(self):
        made = tree(self.FILES)
        restated = figures.restated(made)
        self.assertIn("one-liner that forwards to `_back.press()`: 1 ", restated[1])
        self.assertIn("restate its default body: 2 (precreateCsbFilename 1, preloadFile 1)", restated[3])
        self.assertIn("toReplaceScene calls in screens and parts: 3, of which 1 through the scene manager",
                      figures.leaving_and_lists(made)[1])
        self.assertIn(
            "another floor: 2 (base/app/Clock.h (1), net/requests/EndRequests.h (1)), holding 2 classes",
            figures.two_floors(made)[0],
        )


if __name__ == "__main__":
    unittest.main()
