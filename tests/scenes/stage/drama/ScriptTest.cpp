/*
 * Follows a drama script from its text to the commands being played: entries are parsed into a
 * Program, files are loaded into one, and an interpreter steps through it. Parsed programs are
 * flattened to opcodes and parameters, so whole command lists can be compared. The parser carries
 * the narration mode and the characters on stage from one entry to the next, which is why entries
 * are passed in playing order; a new parse call starts afresh, except for the macros.
 */
#include "parts/drama/Interpreter.h"
#include "parts/drama/ProgramParser.h"
#include "support/EngineTest.h"
#include "support/ScratchAssets.h"

#include <gmock/gmock.h>

using namespace nsCharaGeki;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using enum Opcode;

// A command without its source line, so that expected lists need not state line numbers.
struct Line {
    Opcode opcode;
    std::vector<std::string> params;

    bool operator==(const Line&) const = default;
    // Lets gtest print the commands when a comparison fails; the opcode appears as its number.
    friend std::ostream& operator<<(std::ostream& out, const Line& line)
    {
        out << static_cast<int32_t>(line.opcode);
        for (const std::string& param : line.params)
            out << " '" << param << "'";
        return out;
    }
};

std::vector<Line> linesOf(const Program& program)
{
    std::vector<Line> lines;
    for (const Command& command : program.commands)
        lines.push_back({command.opcode, command.params});
    return lines;
}

LineEntry entry(std::string cmd, std::string msg = "", std::string wait = "", std::string voice = "")
{
    // A message gets Mina as its speaker, an entry without one gets no name. Testing msg before
    // moving from it is sound because initialisers in braces are evaluated from left to right.
    return {std::move(cmd), msg.empty() ? "" : "Mina", std::move(msg), std::move(voice), std::move(wait)};
}

class ScriptParse : public testing::Test {
protected:
    /// The commands of some entries, or the error of the first that fails.
    std::vector<Line> parse(const std::vector<LineEntry>& entries)
    {
        // Entries are numbered from 1, and the first that fails ends the parse. The error is not
        // cleared on success, so a test that parses several times clears it where that matters.
        ProgramParser parser(&macros);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!parser.parseEntry(entries[i], static_cast<int32_t>(i + 1))) {
                error = parser.getError();
                program = parser.takeProgram();
                return linesOf(program);
            }
        }
        program = parser.takeProgram();
        return linesOf(program);
    }

    MacroManager macros;
    Program program;
    std::string error;
};

TEST_F(ScriptParse, SpacesOfEitherWidthAndQuotesSeparateTokensAlike)
{
    EXPECT_THAT(parse({entry("[位置 10 -20 3]")}), ElementsAre(Line{Position, {"10", "-20", "3"}}));
    EXPECT_THAT(parse({entry("  [\u3000位置  10\u3000\u3000-20 3 \u3000]  ")}),
                ElementsAre(Line{Position, {"10", "-20", "3"}}));
    // Within quotes a ] does not close the command, and the command word itself may be quoted too.
    EXPECT_THAT(parse({entry("['テキスト' 'Hello ] world' sign]")}),
                ElementsAre(Line{Text, {"Hello ] world", "sign"}}));
    // Text outside the brackets and an empty pair of them give no command.
    EXPECT_THAT(parse({entry("text before[SE a] between [] [SE b]after")}),
                ElementsAre(Line{Se, {"a"}}, Line{Se, {"b"}}));
    EXPECT_EQ(error, "");
}

TEST_F(ScriptParse, ACommandCutShortIsAnErrorAtTheStartOfItsSearch)
{
    // The offset is where the search for the next command began, not where its bracket stands:
    // "[SE a]" takes characters 0 to 5, so the search starts at 6, although the bracket follows at
    // 7.
    for (const auto& [text, offset] : {std::pair{"[位置 1", 0}, {"[SE a] ['open", 6}, {"[SE a][SE b", 6}}) {
        error.clear();
        EXPECT_THAT(parse({entry(text)}), IsEmpty()) << text;  // nothing of the text is kept
        EXPECT_EQ(error, fmt::format("コマンド分割エラー:【{}】({})", text, offset));
    }
    parse({entry("[踊る 1]")});
    EXPECT_EQ(error, "不明なコマンド：[踊る]");
}

TEST_F(ScriptParse, EachWaitMethodEndsTheEntryItsOwnWay)
{
    const std::vector<Line> spoken{{Message, {"Mina", "Hi"}}};
    const auto with = [&](std::vector<Line> tail) {
        tail.insert(tail.begin(), spoken.begin(), spoken.end());
        return tail;
    };
    struct Case {
        std::string wait;
        std::vector<Line> expected;
    };
    // An empty wait means the same as 改頁. 改頁なし and ドラッグ終了待ち leave the message standing, while the
    // others clear it. 待機 without a time gives no Wait command, and words after its time are
    // ignored.
    const Case cases[] = {
        {"", with({{PageWait, {}}, {MessageClear, {}}})},
        {"改頁", with({{PageWait, {}}, {MessageClear, {}}})},
        {"改頁なし", with({})},
        {"ボタン待ち", with({{ButtonWait, {}}, {MessageClear, {}}})},
        {"ドラッグ開始待ち", with({{DragBeginWait, {}}, {MessageClear, {}}})},
        {"ドラッグ終了待ち", with({{DragEndWait, {}}})},
        {"待機", with({{MessageClear, {}}})},
        {"待機\u30001.5 more", with({{Wait, {"1.5"}}, {MessageClear, {}}})},
    };
    for (const Case& test : cases)
        EXPECT_EQ(parse({entry("", "Hi", test.wait)}), test.expected) << test.wait;

    EXPECT_THAT(parse({entry("[SE a]")}), ElementsAre(Line{Se, {"a"}}));  // no message, no wait
    parse({entry("", "Hi", "踊る 1")});
    EXPECT_EQ(error, "未対応のウェイト方法：[踊る 1]");
}

TEST_F(ScriptParse, TheNarratorsMessageFadesOutAndThatModeLastsFromEntryToEntry)
{
    const std::vector<Line> lines = parse({entry("[ナレーション]", "Once", ""), entry("", "", "待機 1"),
                                           entry("", "Twice", "改頁"), entry("[フキダシ]", "Thrice")});
    // A clear in narration carries a fade time of 0.25 seconds and is followed by a wait of the
    // same length. The second entry has no message, so its clear is a plain one although the mode
    // still holds. フキダシ ends the mode before the last message.
    EXPECT_THAT(lines, ElementsAre(Line{Narration, {}}, Line{Message, {"Mina", "Once"}}, Line{PageWait, {}},
                                   Line{MessageClear, {"0.250000"}}, Line{Wait, {"0.250000"}}, Line{Wait, {"1"}},
                                   Line{MessageClear, {}}, Line{Message, {"Mina", "Twice"}}, Line{PageWait, {}},
                                   Line{MessageClear, {"0.250000"}}, Line{Wait, {"0.250000"}}, Line{Balloon, {}},
                                   Line{Message, {"Mina", "Thrice"}}, Line{PageWait, {}}, Line{MessageClear, {}}));
}

TEST_F(ScriptParse, TheSpeakerTalksUnlessTheEntryAlreadyAnimatesHer)
{
    const std::vector<Line> lines = parse(
        {entry("[追加 Mina]", "", "改頁なし"), entry("", "One", "改頁なし"), entry("[ジャンプ]", "Two", "改頁なし"),
         entry("[選択 Sora][拡縮][選択 Mina]", "Three", "改頁なし"), entry("", "", "", "vc_sys_home")});
    // ジャンプ already animates Mina, so "Two" gets no TalkAnime. In the third entry 拡縮 goes to Sora,
    // which leaves Mina free to talk. The last entry has a voice but no message, and so gets
    // neither an animation nor a wait.
    EXPECT_THAT(lines, ElementsAre(Line{Add, {"Mina"}}, Line{TalkAnime, {}}, Line{Message, {"Mina", "One"}},
                                   Line{HopAnime, {}}, Line{Message, {"Mina", "Two"}}, Line{Select, {"Sora"}},
                                   Line{PulseAnime, {}}, Line{Select, {"Mina"}}, Line{TalkAnime, {}},
                                   Line{Message, {"Mina", "Three"}}, Line{Voice, {"vc_sys_home"}}));
    // A new parser knows nothing of the Mina added above, so nobody is there to animate.
    EXPECT_THAT(parse({entry("", "Nobody on stage", "改頁なし")}),
                ElementsAre(Line{Message, {"Mina", "Nobody on stage"}}));
}

TEST_F(ScriptParse, MacrosTakeTheirArgumentsByPositionAndCarryTheCallersLine)
{
    macros.set("place", "[位置 $1 $2]");
    macros.set("outer", "[inner $1][SE $1x]");
    macros.set("inner", "[位置 $1 0]");
    macros.set("SE", "[BGM $1]");  // a macro goes before the command word it shadows
    const std::vector<Line> lines = parse({entry("[SE x]"), entry("[place 40]"), entry("[outer 5]")});
    // [place 40] fills $1 and leaves $2 standing as text. The 5 given to outer does not reach the
    // macros it calls: inner and SE receive the texts $1 and $1x as their arguments.
    EXPECT_THAT(lines, ElementsAre(Line{Bgm, {"x"}}, Line{Position, {"40", "$2"}}, Line{Position, {"$1", "0"}},
                                   Line{Bgm, {"$1x"}}));
    EXPECT_EQ(program.commands[1].getFloat(1), 0);  // the key that got no argument reads as 0
    EXPECT_EQ(program.commands[2].line, 3);

    // A macro that calls itself runs into the depth limit and ends as an error instead of
    // recursing without end.
    macros.set("echo", "[echo $1]");
    parse({entry("[echo 1]")});
    EXPECT_EQ(error, "マクロが深すぎる：[echo]");
}

TEST_F(ScriptParse, LabelsBindTheNextCommandAndTheLastDefinitionHolds)
{
    // The three SE commands have the indices 0 to 2. "twice" is set before b and again before c,
    // so it ends at 2, and "end" points one past the last command.
    parse({entry("[ラベル top][SE a][ラベル twice][SE b][ラベル twice][SE c][ラベル end]")});
    EXPECT_EQ(program.findLabel("top"), 0);
    EXPECT_EQ(program.findLabel("twice"), 2);
    EXPECT_EQ(program.findLabel("end"), 3);
    EXPECT_EQ(program.findLabel("nowhere"), -1);

    parse({entry("[ラベル]")});
    EXPECT_EQ(error, "ラベル名がない");
}

TEST_F(ScriptParse, TurningTheSkipButtonOffBeforeTheFirstWaitMakesItUnskippable)
{
    parse({entry("[スキップボタンオフ]", "Hi")});
    EXPECT_FALSE(program.skippable);
    // The first entry already waits for a page, so turning the button off after it no longer
    // counts.
    parse({entry("", "Hi"), entry("[スキップボタンオフ]")});
    EXPECT_TRUE(program.skippable);
    parse({entry("[SE a]")});
    EXPECT_TRUE(program.skippable);
}

class ScriptFile : public support::EngineTest {
protected:
    // Loads without a macro manager, which a null pointer stands for.
    bool load(const std::string& name) { return loadProgram("dramas", name, nullptr, program, error); }

    support::ScratchAssets assets;
    Program program;
    std::string error;
};

TEST_F(ScriptFile, ReadsEitherShapeAndReportsTheFirstFailingLine)
{
    // Numbers are padded to five digits, and longer ones are kept whole.
    EXPECT_EQ(scriptName(7), "chara_geki_00007");
    EXPECT_EQ(scriptName(123456), "chara_geki_123456");

    const std::string row = R"({"cmd": "[SE a]", "name": "", "msg": "", "voice": "", "wait": ""})";
    assets.write("dramas/bare.json", "[" + row + "]");
    assets.write("dramas/wrapped.json", R"({"wrapped": {"num_results": 1, "entry": [)" + row + "]}}");
    for (const char* name : {"bare", "wrapped"}) {
        EXPECT_TRUE(load(name)) << error;
        EXPECT_THAT(linesOf(program), ElementsAre(Line{Se, {"a"}}));
    }

    assets.write("dramas/third.json", "[" + row + "," + row + R"(, {"cmd": "[x]", "name": "", "msg": "", "voice": "",
                                                               "wait": ""}])");
    EXPECT_FALSE(load("third"));
    EXPECT_EQ(error, "3行目, 不明なコマンド：[x]");
    // Two good rows came before the bad one, yet a failed load leaves an empty program with its
    // flags at their defaults.
    EXPECT_THAT(program.commands, IsEmpty());
    EXPECT_TRUE(program.skippable);

    EXPECT_FALSE(load("absent"));
    EXPECT_EQ(error, "ファイルが見つからない：dramas/absent.json");
    // JSON cut short, a row without its wait field and a cmd that is a number get the same error.
    for (const char* broken : {"[{\"cmd\": \"\"", R"([{"cmd": "", "name": "", "msg": "", "voice": ""}])",
                               R"([{"cmd": 1, "name": "", "msg": "", "voice": "", "wait": ""}])"}) {
        assets.write("dramas/broken.json", broken);
        EXPECT_FALSE(load("broken")) << broken;
        EXPECT_EQ(error, "読めないファイル：dramas/broken.json");
    }
}

TEST(ScriptInterpreter, StepsToTheEndJumpsAndHalts)
{
    Program program;
    program.defineLabelAtCurrent("top");
    program.pushCommand({1, Se, {"a"}});
    program.pushCommand({2, Se, {"b"}});
    program.defineLabelAtCurrent("end");

    Interpreter interpreter;
    std::vector<std::string> played;
    interpreter.setCommandHandler([&](const Command& command) { played.push_back(command.getParam(0)); });
    interpreter.setProgram(program);
    EXPECT_EQ(interpreter.getCurrentLine(), 1);
    interpreter.step();
    // A jump to an unknown label leaves the position alone, so the next step plays b.
    EXPECT_FALSE(interpreter.gotoLabel("nowhere"));
    interpreter.step();
    EXPECT_TRUE(interpreter.gotoLabel("top"));
    interpreter.step();
    EXPECT_TRUE(interpreter.gotoLabel("end"));
    // "end" lies past the last command, but arriving there does not halt yet; the next step finds
    // nothing to play and finishes.
    EXPECT_FALSE(interpreter.isHalted());
    interpreter.step();
    EXPECT_TRUE(interpreter.isFinished());
    EXPECT_TRUE(interpreter.isHalted());
    EXPECT_THAT(played, ElementsAre("a", "b", "a"));

    interpreter.setProgram(Program());
    interpreter.setHalt();
    interpreter.step();
    // A program halted from outside does not step, so halted alone does not mean finished. Setting
    // a program again lifts the halt, and an empty one finishes on its first step.
    EXPECT_FALSE(interpreter.isFinished());
    interpreter.setProgram(Program());
    interpreter.step();
    EXPECT_TRUE(interpreter.isFinished());
}

}  // namespace
