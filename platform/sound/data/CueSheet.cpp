/*
 * Turns a sheet file and its optional bank into cues and waves, and hands out the decoded samples.
 * `parse` opens both containers, reads the waves, then the cues, and returns a sheet only if
 * everything was read and each cue passes `isPlayable`. `samples` shares one object per wave among
 * all who use it at the time.
 */
#include "sound/data/CueSheet.h"

#include <algorithm>

namespace sound {
namespace {

constexpr std::uint32_t lowestRate = 8000;
constexpr std::uint32_t highestRate = 3 * sampleRate;
constexpr std::uint32_t longestWave = 20 * 60 * sampleRate;
// No block can be empty, so one that leads to itself still moves time forward.
constexpr std::uint32_t shortestBlock = 64;

using SharedBytes = std::shared_ptr<const Bytes>;

SharedBytes open(Bytes file, std::string_view magic, Key key)
{
    auto body = openContainer(std::move(file), magic, key);
    return body ? std::make_shared<const Bytes>(std::move(*body)) : nullptr;
}

/// A wave's bytes follow its description, or are the next ones in the bank.
Wave readWave(ByteReader& reader, const SharedBytes& sheet, const SharedBytes& bank, ByteReader& bankReader)
{
    // Braces evaluate their items from left to right, which keeps the reads in file order; the
    // arguments of an ordinary call would not. The same holds for the blocks, clips, tracks and
    // cues below.
    Wave wave{reader.word(), reader.byte(), reader.word(), reader.byte() != 0};
    reader.require(wave.rate >= lowestRate && wave.rate <= highestRate && wave.channels >= 1 &&
                   wave.channels <= outputChannels && wave.frames <= longestWave);
    const std::uint32_t size = reader.word();
    // Null for a bank wave when no bank was given. The sheet still parses, and `System::_start`
    // refuses the cues that need the wave.
    wave.file = wave.isInBank ? bank : sheet;
    if (wave.file)
        wave.encoded = (wave.isInBank ? bankReader : reader).take(size);
    return wave;
}

Cue::Block readBlock(ByteReader& reader)
{
    Cue::Block block{reader.word(), reader.word(), reader.integer()};
    block.events = reader.list([&] { return reader.word(); });
    block.clips = reader.list([&] { return Cue::Clip{reader.word(), reader.word()}; });
    return block;
}

Cue readCue(ByteReader& reader)
{
    Cue cue{reader.text(), reader.text(), reader.byte(), reader.byte(), reader.byte(), reader.real()};
    cue.curves = reader.list([&] { return Curve::read(reader); });
    cue.tracks = reader.list([&] {
        return Cue::Track{reader.word(), reader.text(), reader.list([&] { return reader.text(); })};
    });
    cue.blocks = reader.list([&] { return readBlock(reader); });
    return cue;
}

/// The mixer checks nothing, so everything that it indexes with is checked here.
bool isPlayable(const Cue& cue, const std::vector<Wave>& waves)
{
    const auto hasWave = [&](const Cue::Track& track) { return track.wave < waves.size(); };
    const auto isSound = [&](const Cue::Block& block) {
        // A block may lead to any block of the cue, itself included, or to `noBlock`, which is -1.
        if (block.frames < shortestBlock || block.next < noBlock || block.next >= std::ssize(cue.blocks) ||
            block.clips.size() != cue.tracks.size())
            return false;
        return std::ranges::equal(block.clips, cue.tracks, [&](const Cue::Clip& clip, const Cue::Track& track) {
            // Added in 64 bits, because a start of 4294967295 and 2 frames would wrap to 1 and
            // pass.
            return std::uint64_t{clip.start} + clip.frames <= waves[track.wave].frames;
        });
    };
    // The wave numbers are checked before the blocks, since `isSound` indexes the waves with them.
    return cue.tracks.size() <= maxTracks && std::ranges::all_of(cue.tracks, hasWave) && !cue.blocks.empty() &&
           std::ranges::all_of(cue.blocks, isSound);
}

}  // namespace

std::shared_ptr<CueSheet> CueSheet::parse(Bytes sheetFile, std::optional<Bytes> bankFile, Key key)
{
    const SharedBytes body = open(std::move(sheetFile), "OSCS", key);
    const SharedBytes bank = bankFile ? open(std::move(*bankFile), "OSBK", key) : nullptr;
    // A bank that was given must open; having none is accepted.
    if (!body || (bankFile && !bank))
        return nullptr;

    ByteReader reader(*body);
    ByteReader bankReader(bank ? std::string_view(*bank) : std::string_view());
    auto sheet = std::make_shared<CueSheet>();
    sheet->_waves = reader.list([&] { return readWave(reader, body, bank, bankReader); });
    sheet->_cues = reader.list([&] { return readCue(reader); });
    // One slot for each wave, as `samples` indexes without a check.
    sheet->_samples.resize(sheet->_waves.size());
    // Bytes left over in the bank mean that it does not match the sheet. Without a bank its reader
    // is empty and passes.
    if (reader.failed() || bankReader.failed() || !bankReader.rest().empty() ||
        !std::ranges::all_of(sheet->_cues, [&](const Cue& cue) { return isPlayable(cue, sheet->_waves); }))
        return nullptr;
    return sheet;
}

const Cue* CueSheet::findCue(std::string_view name) const
{
    const auto found = std::ranges::find(_cues, name, &Cue::name);
    // The pointer leads into the sheet, so whoever keeps it must keep the sheet as well. The first
    // of several cues with the same name wins.
    return found == _cues.end() ? nullptr : &*found;
}

std::shared_ptr<Samples> CueSheet::samples(std::size_t wave)
{
    // The slot does not keep samples alive by itself. Those of a bank wave go when their last user
    // lets go and are made anew on the next request.
    if (auto existing = _samples[wave].lock())
        return existing;
    auto samples = std::make_shared<Samples>(_waves[wave]);
    _samples[wave] = samples;
    if (!_waves[wave].isInBank)
        _residentSamples.push_back(samples);
    return samples;
}

}  // namespace sound
