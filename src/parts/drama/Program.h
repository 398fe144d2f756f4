#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

/// A drama's script, read into a flat list of commands. See docs/dramas.md.
namespace nsCharaGeki {

/// The command words of a script, by number. Talk has no word: a message adds it.
enum class Opcode : int32_t {
    Jump = 0,
    Add,
    Select,
    Hide,
    Position,
    Move,
    Scale,
    Pose,
    Expression,
    Text,
    FontSize = 10,
    Outline,
    FadeIn,
    FadeOut,
    Fade,
    HopAnime,
    BigHopAnime,
    PulseAnime,
    TalkAnime,
    Narration,
    Balloon = 20,
    Message,
    MessageClear,
    FrameNormal,
    FrameExclaim,
    TailOn,
    TailOff,
    MessageY,
    SkipButtonOn,
    SkipButtonOff,
    Shade = 30,
    HolePosition,
    HoleSize,
    HoleClose,
    HoleCover,
    BlackIn,
    BlackOut,
    WhiteIn,
    WhiteOut,
    Wait,
    PageWait = 40,
    ButtonWait,
    DragBeginWait,
    DragEndWait,
    Bgm,
    BgmStop,
    Se,
    Voice,
    PointerShow,
    PointerHide,
    DragHint = 50,
    Pan,
    Transition,
    Trigger,
    EndBgm,
    SkipStop,
};

/// The ones that leave the frame: time, taps, buttons and drags.
constexpr bool isWaitOpcode(Opcode opcode)
{
    return opcode >= Opcode::Wait && opcode <= Opcode::DragEndWait;
}

struct Command {
    int32_t line = 0;  ///< of the script entry that made it, from 1
    Opcode opcode = Opcode::Jump;
    std::vector<std::string> params;

    /// Empty past the last one given.
    const std::string& getParam(size_t index) const;
    /// As a decimal number; 0 when it is none.
    float getFloat(size_t index) const;
    int32_t getInt(size_t index) const;
    /// The parameter, or a default when the script left it out or empty.
    float getFloat(size_t index, float fallback) const { return getParam(index).empty() ? fallback : getFloat(index); }
};

struct Program {
    std::vector<Command> commands;
    std::unordered_map<std::string, int32_t> labels;
    bool skippable = true;

    void pushCommand(Command command) { commands.push_back(std::move(command)); }
    /// Binds the name to the next command pushed, in place of an earlier binding.
    void defineLabelAtCurrent(const std::string& name) { labels[name] = static_cast<int32_t>(commands.size()); }
    /// -1 when there is no such label.
    int32_t findLabel(const std::string& name) const;
};

}  // namespace nsCharaGeki
