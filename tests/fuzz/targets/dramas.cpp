// A drama's script, as its file holds it, parsed into the program that the stage plays.

#include "Fuzz.h"

#include "data/master/JsonSerializeRoot.h"
#include "parts/drama/ProgramParser.h"
#include "parts/drama/Tables.h"

namespace fuzz {

std::vector<std::string> seeds()
{
    return contentFiles("dat/chara_geki", ".json");
}

void setUp() {}

void tearDown() {}

void feed(std::string_view input)
{
    using namespace nsCharaGeki;
    std::vector<LineEntry> entries;
    int32_t count = 0;
    if (!TableFile::parse(input, "chara_geki", entries, count))
        return;
    static const MacroManager macros;
    ProgramParser parser(&macros);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!parser.parseEntry(entries[i], static_cast<int32_t>(i + 1)))
            return;
    }
    parser.takeProgram();
}

}  // namespace fuzz
