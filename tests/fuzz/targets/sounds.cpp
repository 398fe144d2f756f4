// Sound sheets with their banks, and the sound project, read and played. An input is a sheet's body, a bank's body and
// a project's body, each after its length in four bytes. The target seals each in its envelope, so that damage reaches
// the readers behind the checksum; the envelope itself has a target of its own.

#include "Fuzz.h"

#include "sound/data/Project.h"
#include "support/OfflineSound.h"
#include "support/Paths.h"

#include <memory>
#include <ranges>

namespace {

constexpr size_t HEADER = 16;
/// A few hundredths of a second of sound after each cue starts.
constexpr int PLAYED_FRAMES = 2048;
constexpr size_t MOST_CUES = 8;

std::unique_ptr<support::OfflineSound> speakers;

uint32_t adler32(std::string_view bytes)
{
    uint32_t low = 1;
    uint32_t high = 0;
    for (const uint8_t byte : bytes) {
        low = (low + byte) % 65521;
        high = (high + low) % 65521;
    }
    return high << 16 | low;
}

void putWord(std::string& out, uint32_t value)
{
    for (int at = 0; at < 4; ++at)
        out.push_back(static_cast<char>(value >> (8 * at)));
}

std::string sealed(std::string_view magic, std::string_view body)
{
    std::string file(magic);
    putWord(file, 0);
    putWord(file, static_cast<uint32_t>(body.size()));
    putWord(file, adler32(body));
    return file.append(body);
}

/// The body of a file of the built content, or nothing.
std::string bodyOf(const std::string& name)
{
    const std::string file = fuzz::fileText(support::contentFile("sound/" + name));
    return file.size() >= HEADER ? file.substr(HEADER) : "";
}

std::string input(std::string_view sheet, std::string_view bank, std::string_view project)
{
    std::string joined;
    for (const std::string_view part : {sheet, bank, project}) {
        putWord(joined, static_cast<uint32_t>(part.size()));
        joined.append(part);
    }
    return joined;
}

/// The next part of an input; empty once it runs out.
std::string_view take(std::string_view& rest)
{
    if (rest.size() < 4)
        return rest = {};
    uint32_t size = 0;
    for (int at = 0; at < 4; ++at)
        size |= static_cast<uint32_t>(static_cast<uint8_t>(rest[at])) << (8 * at);
    rest.remove_prefix(4);
    const std::string_view part = rest.substr(0, size);
    rest.remove_prefix(part.size());
    return part;
}

/// A downloaded sheet of twelve waves that each claim twenty minutes of stereo sound and hold no byte of it.
std::string hollowSheet()
{
    std::string body;
    constexpr char WAVES = 12;
    body += {WAVES, 0};
    for (int wave = 0; wave < WAVES; ++wave) {
        putWord(body, sound::sampleRate);
        body.push_back(2);
        putWord(body, 20 * 60 * sound::sampleRate);
        body.push_back(0);
        putWord(body, 0);
    }
    return body + std::string(2, '\0');  // and no cue
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    return {
        input(bodyOf("BGM_MOV.acb"), bodyOf("BGM_MOV.awb"), ""),
        input(bodyOf("BGM_SYS_DEFAULT.acb"), bodyOf("BGM_SYS_DEFAULT.awb"), ""),
        input(bodyOf("BGM_STG_SILENT.acb"), "", ""),
        input(bodyOf("VOICE_GAME_0003.acb"), "", bodyOf("ORVN.acf")),
        input(hollowSheet(), "", ""),
    };
}

void setUp()
{
    speakers = std::make_unique<support::OfflineSound>();
}

void tearDown()
{
    speakers.reset();
}

void feed(std::string_view rest)
{
    const std::string_view sheetBody = take(rest);
    const std::string_view bankBody = take(rest);
    const std::string_view projectBody = take(rest);
    sound::Project::parse(sealed("OSPJ", projectBody));
    std::optional<sound::Bytes> bank;
    if (!bankBody.empty())
        bank = sealed("OSBK", bankBody);
    const auto sheet = sound::CueSheet::parse(sealed("OSCS", sheetBody), std::move(bank), {});
    if (!sheet)
        return;
    for (size_t wave = 0; wave < sheet->waves().size(); ++wave)
        sheet->samples(wave)->decode();
    for (const sound::Cue& cue : sheet->cues() | std::views::take(MOST_CUES)) {
        sound::Player player(speakers->system);
        player.setCue(sheet, cue.name);
        player.start();
        speakers->play(PLAYED_FRAMES);
    }
}

}  // namespace fuzz
