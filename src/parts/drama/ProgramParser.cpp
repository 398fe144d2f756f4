/*
 * Turns the entries of a JSON script into one flat command list. loadProgram feeds them in order
 * to a single ProgramParser, which splits a command text into token lists and treats a list as a
 * label, a macro or a command word. Behind its own commands an entry adds its voice, talk
 * animation, message and wait, in that order. The current object and the narration mode carry over
 * from one entry to the next, so the order of parsing matters. The first failure ends the load
 * with an error text.
 */
#include "parts/drama/ProgramParser.h"

#include "data/master/JsonSerializeRoot.h"
#include "engine/services/Files.h"

#include <fmt/format.h>

namespace nsCharaGeki {

namespace {

constexpr const char* LABEL_WORD = "ラベル";
constexpr std::string_view IDEOGRAPHIC_SPACE = "\u3000";
constexpr const char* HIDE_FADE_SECONDS = "0.250000";  // as "%f" prints 0.25

const std::pair<const char*, Opcode> WORDS[] = {
    {"飛ぶ", Opcode::Jump},
    {"追加", Opcode::Add},
    {"選択", Opcode::Select},
    {"消去", Opcode::Hide},
    {"位置", Opcode::Position},
    {"移動", Opcode::Move},
    {"スケール", Opcode::Scale},
    {"ポーズ", Opcode::Pose},
    {"表情", Opcode::Expression},
    {"テキスト", Opcode::Text},
    {"フォントサイズ", Opcode::FontSize},
    {"アウトライン", Opcode::Outline},
    {"フェードイン", Opcode::FadeIn},
    {"フェードアウト", Opcode::FadeOut},
    {"フェード", Opcode::Fade},
    {"ジャンプ", Opcode::HopAnime},
    {"大ジャンプ", Opcode::BigHopAnime},
    {"拡縮", Opcode::PulseAnime},
    {"ナレーション", Opcode::Narration},
    {"フキダシ", Opcode::Balloon},
    {"メッセージ", Opcode::Message},
    {"メッセージ消去", Opcode::MessageClear},
    {"枠普通", Opcode::FrameNormal},
    {"枠感嘆", Opcode::FrameExclaim},
    {"ツノ表示", Opcode::TailOn},
    {"ツノなし", Opcode::TailOff},
    {"メッセージY", Opcode::MessageY},
    {"スキップボタンオン", Opcode::SkipButtonOn},
    {"スキップボタンオフ", Opcode::SkipButtonOff},
    {"影", Opcode::Shade},
    {"穴位置", Opcode::HolePosition},
    {"穴サイズ", Opcode::HoleSize},
    {"穴閉じる", Opcode::HoleClose},
    {"穴カバー", Opcode::HoleCover},
    {"黒イン", Opcode::BlackIn},
    {"黒アウト", Opcode::BlackOut},
    {"白イン", Opcode::WhiteIn},
    {"白アウト", Opcode::WhiteOut},
    {"待機", Opcode::Wait},
    {"改頁", Opcode::PageWait},
    {"ボタン待ち", Opcode::ButtonWait},
    {"ドラッグ開始待ち", Opcode::DragBeginWait},
    {"ドラッグ終了待ち", Opcode::DragEndWait},
    {"BGM", Opcode::Bgm},
    {"BGM停止", Opcode::BgmStop},
    {"SE", Opcode::Se},
    {"音声", Opcode::Voice},
    {"ポインタ表示", Opcode::PointerShow},
    {"ポインタ消す", Opcode::PointerHide},
    {"ドラッグ指示", Opcode::DragHint},
    {"パン", Opcode::Pan},
    {"遷移", Opcode::Transition},
    {"トリガー", Opcode::Trigger},
    {"終了時再生BGM", Opcode::EndBgm},
    {"スキップ中断", Opcode::SkipStop},
};

/// The length of the space at the offset: 1, 3 for an ideographic one, or 0.
size_t spaceAt(std::string_view text, size_t offset)
{
    if (offset < text.size() && text[offset] == ' ')
        return 1;
    // An offset equal to the length is fine and gives 0, since substr then returns an empty view;
    // a larger one would throw.
    return text.substr(offset).starts_with(IDEOGRAPHIC_SPACE) ? IDEOGRAPHIC_SPACE.size() : 0;
}

size_t skipSpaces(std::string_view text, size_t offset)
{
    while (const size_t length = spaceAt(text, offset))
        offset += length;
    return offset;
}

/// Cut at every space, so that two in a row leave an empty piece.
std::vector<std::string> cutAtSpaces(std::string_view text)
{
    // Starting with one piece means that even an empty text has a pieces[0], which _addWait reads
    // without a check.
    std::vector<std::string> pieces(1);
    for (size_t offset = 0; offset < text.size();) {
        if (const size_t length = spaceAt(text, offset)) {
            pieces.emplace_back();
            offset += length;
        } else {
            // Going byte by byte keeps multibyte characters whole: in UTF-8 the bytes of an
            // ideographic space cannot match from the middle of another character.
            pieces.back() += text[offset++];
        }
    }
    return pieces;
}

bool actsOnObject(Opcode opcode)
{
    return opcode == Opcode::HopAnime || opcode == Opcode::BigHopAnime || opcode == Opcode::PulseAnime;
}

}  // namespace

ProgramParser::ProgramParser(const MacroManager* macros) : _macros(macros)
{
    for (const auto& [word, opcode] : WORDS)
        _words.emplace(word, opcode);
}

// Text outside the brackets is skipped. For example, "[選択 a] x [待機 '1 2']" gives the lists {選択, a}
// and {待機, 1 2}.
std::optional<std::vector<std::vector<std::string>>> ProgramParser::split(const std::string& text, std::string& error)
{
    std::vector<std::vector<std::string>> commands;
    for (size_t search = 0;;) {
        size_t offset = text.find('[', search);
        if (offset == std::string::npos)
            return commands;
        const auto broken = [&] {
            // The number is the byte offset from which this command was searched for, not the
            // place where the text breaks off.
            error = fmt::format("コマンド分割エラー:【{}】({})", text, search);
            return std::nullopt;
        };

        std::vector<std::string> tokens;
        for (offset = skipSpaces(text, offset + 1);; offset = skipSpaces(text, offset)) {
            if (offset >= text.size())
                return broken();
            if (text[offset] == ']')
                break;
            // A quoted token may hold spaces and "]" and may be empty. A quote counts only at the
            // start of a token, and it cannot be escaped inside one.
            if (text[offset] == '\'') {
                const size_t close = text.find('\'', offset + 1);
                if (close == std::string::npos)
                    return broken();
                tokens.push_back(text.substr(offset + 1, close - offset - 1));
                offset = close + 1;
                continue;
            }
            // The byte here is neither a space, a bracket nor a quote, so a bare token has at
            // least one byte and the loop moves on.
            const size_t start = offset;
            while (offset < text.size() && text[offset] != ']' && !spaceAt(text, offset))
                ++offset;
            tokens.push_back(text.substr(start, offset - start));
        }
        commands.push_back(std::move(tokens));
        search = offset + 1;
    }
}

bool ProgramParser::parseCommandText(const std::string& text, int32_t line,
                                     const std::map<std::string, std::string>* arguments, int32_t depth)
{
    // The whole text is split before anything is dispatched, so a broken bracket adds none of its
    // commands. A failure in _dispatch leaves the commands before it in the program.
    const auto commands = split(text, _error);
    if (!commands)
        return false;
    for (const std::vector<std::string>& tokens : *commands) {
        if (!_dispatch(tokens, line, arguments, depth))
            return false;
    }
    return true;
}

// Tries a token list as a label, then as a macro, then as a command word. A macro that has the
// name of a command word therefore takes its place.
bool ProgramParser::_dispatch(std::vector<std::string> tokens, int32_t line,
                              const std::map<std::string, std::string>* arguments, int32_t depth)
{
    // Empty brackets are allowed and add nothing.
    if (tokens.empty())
        return true;
    if (tokens[0] == LABEL_WORD) {
        if (tokens.size() < 2 || tokens[1].empty())
            return _fail("ラベル名がない");
        _program.defineLabelAtCurrent(tokens[1]);
        return true;
    }
    if (const std::string* replace = _macros ? _macros->find(tokens[0]) : nullptr) {
        // The depth starts at 0, so 32 expansions may nest and the next one inside them fails.
        if (depth >= MAX_MACRO_DEPTH)
            return _fail(fmt::format("マクロが深すぎる：[{}]", tokens[0]));
        std::map<std::string, std::string> own;
        // "[m a b]" binds $1 to a and $2 to b; the macro's own name is not bound.
        for (size_t i = 1; i < tokens.size(); ++i)
            own.emplace(fmt::format("${}", i), tokens[i]);
        // The line is passed on unchanged, so commands that come out of a macro carry the line of
        // the entry that used it.
        return parseCommandText(*replace, line, &own, depth + 1);
    }
    if (arguments) {
        for (size_t i = 1; i < tokens.size(); ++i) {
            // Only a token that is exactly the argument's name is replaced: "$1" is, "$1px" is
            // not. With two arguments given, "$3" stays as it is.
            if (const auto found = arguments->find(tokens[i]); found != arguments->end())
                tokens[i] = found->second;
        }
    }
    const auto word = _words.find(tokens[0]);
    if (word == _words.end())
        return _fail(fmt::format("不明なコマンド：[{}]", tokens[0]));
    // The word itself is dropped, so that getParam(0) is the first parameter.
    tokens.erase(tokens.begin());
    _push(word->second, line, std::move(tokens));
    return true;
}

bool ProgramParser::parseEntry(const LineEntry& entry, int32_t line)
{
    // Remembers where this entry's commands begin. The loop below reads the commands and not the
    // text, so those that came out of macros count as well.
    const size_t first = _program.commands.size();
    if (!parseCommandText(entry.cmd, line))
        return false;

    // Which object the entry leaves current, and whether one of its hops or pulses already animates that one.
    std::string inUse = _currentObject;
    std::vector<std::string> animated;
    for (size_t i = first; i < _program.commands.size(); ++i) {
        const Command& command = _program.commands[i];
        if (command.opcode == Opcode::Add || command.opcode == Opcode::Select)
            inUse = command.getParam(0);
        else if (command.opcode == Opcode::Narration)
            _narration = true;
        else if (command.opcode == Opcode::Balloon)
            _narration = false;
        else if (actsOnObject(command.opcode))
            animated.push_back(inUse);
    }
    _currentObject = inUse;

    // The voice goes in ahead of the message, and the wait comes last, so that both have been
    // started when the program pauses.
    if (!entry.voice.empty())
        _push(Opcode::Voice, line, {entry.voice});
    if (!entry.msg.empty()) {
        // Talking is added only for the object left current, and not when this entry already
        // animates it. "[選択 a][ジャンプ]" with a message adds none; with "[選択 b]" behind it, b is
        // current and gets one.
        if (!_currentObject.empty() && std::ranges::find(animated, _currentObject) == animated.end())
            _push(Opcode::TalkAnime, line);
        _push(Opcode::Message, line, {entry.name, entry.msg});
    }
    return _addWait(entry, line);
}

bool ProgramParser::_addWait(const LineEntry& entry, int32_t line)
{
    const bool hasMessage = !entry.msg.empty();
    const std::vector<std::string> pieces = cutAtSpaces(entry.wait);
    const std::string& method = pieces[0];

    // Without a wait method, an entry with a message waits for the page and then clears it; one
    // without a message adds nothing and runs straight into the next entry.
    if (method.empty()) {
        if (hasMessage) {
            _push(Opcode::PageWait, line);
            _addHide(hasMessage, line);
        }
    } else if (method == "改頁" || method == "ボタン待ち") {
        _push(method == "改頁" ? Opcode::PageWait : Opcode::ButtonWait, line);
        _addHide(hasMessage, line);
    } else if (method == "改頁なし") {
    } else if (method == "ドラッグ開始待ち") {
        // The start of a drag clears the message whether or not this entry has one; the wait for
        // its end leaves the message alone.
        _push(Opcode::DragBeginWait, line);
        _push(Opcode::MessageClear, line);
    } else if (method == "ドラッグ終了待ち") {
        _push(Opcode::DragEndWait, line);
    } else if (method == "待機") {
        // "待機 1.5" waits with the parameter 1.5, still as text. Without a second piece no wait is
        // pushed, and only the clearing remains.
        if (pieces.size() > 1)
            _push(Opcode::Wait, line, {pieces[1]});
        _addHide(hasMessage, line);
    } else {
        return _fail(fmt::format("未対応のウェイト方法：[{}]", entry.wait));
    }
    return true;
}

// In narration a message is cleared with a time of 0.25 seconds, and a wait of the same length
// holds back the next entry. Elsewhere, or without a message, the clearing has no time and no wait
// follows.
void ProgramParser::_addHide(bool hasMessage, int32_t line)
{
    if (!_narration || !hasMessage)
        return _push(Opcode::MessageClear, line);
    _push(Opcode::MessageClear, line, {HIDE_FADE_SECONDS});
    _push(Opcode::Wait, line, {HIDE_FADE_SECONDS});
}

void ProgramParser::_push(Opcode opcode, int32_t line, std::vector<std::string> params)
{
    _program.pushCommand({line, opcode, std::move(params)});
}

bool ProgramParser::_fail(std::string error)
{
    _error = std::move(error);
    return false;
}

// A program cannot be skipped when the skip button is turned off before the first wait. Turned off
// after that wait, it leaves skippable true. The program is moved out, so this is the last call on
// a parser.
Program ProgramParser::takeProgram()
{
    bool skippable = true;
    for (const Command& command : _program.commands) {
        if (isWaitOpcode(command.opcode))
            break;
        if (command.opcode == Opcode::SkipButtonOff) {
            skippable = false;
            break;
        }
    }
    _program.skippable = skippable;
    return std::move(_program);
}

bool loadProgram(const std::string& dir, const std::string& name, const MacroManager* macros, Program& program,
                 std::string& error)
{
    program = Program();
    const std::string path = TableFile::path(name, dir);
    // Looked up first only so that a missing file gets a different message from one that is there
    // but cannot be read.
    if (!engine::Files::exists(path)) {
        error = fmt::format("ファイルが見つからない：{}/{}.json", dir, name);
        return false;
    }
    JsonSerializeRoot<LineEntry> script;
    if (!script.loadFile(name, dir)) {
        error = fmt::format("読めないファイル：{}/{}.json", dir, name);
        return false;
    }

    ProgramParser parser(macros);
    for (size_t i = 0; i < script.entry.size(); ++i) {
        const auto line = static_cast<int32_t>(i + 1);
        if (!parser.parseEntry(script.entry[i], line)) {
            error = fmt::format("{}行目, {}", line, parser.getError());
            return false;
        }
    }
    program = parser.takeProgram();
    return true;
}

}  // namespace nsCharaGeki
