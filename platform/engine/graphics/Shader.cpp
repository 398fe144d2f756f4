/*
 * Keeps GLSL programs by name and the uniform values that individual shaders pass to them. Sources
 * wait in a Program until the Rasterizer, a friend of that class, compiles them. A Shader must be
 * created after its program is added, since it looks the name up once and then holds the program
 * itself.
 */
#include "engine/graphics/Shader.h"

#include "engine/graphics/Rasterizer.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"

namespace engine {

namespace {

std::optional<std::string> readSource(const std::string& path)
{
    std::optional<std::string> source = Files::read(path);
    if (!source)
        Misses::record("shader", path);
    return source;
}

}  // namespace

Program::~Program()
{
    // A zero handle means nothing was compiled, so there is nothing to hand over.
    if (_handle)
        Rasterizer::discardProgram(_handle);
}

Program* ProgramCache::add(const std::string& name, std::string vertexSource, std::string fragmentSource)
{
    // An existing Program is refilled rather than replaced, so shaders already holding it get the
    // new sources. The flag records that its handle no longer matches them.
    Ref<Program>& program = _programs[name];
    if (!program)
        program = make<Program>();
    program->_name = name;
    program->_vertexSource = std::move(vertexSource);
    program->_fragmentSource = std::move(fragmentSource);
    program->_isStale = true;
    return program;
}

Program* ProgramCache::load(const std::string& name, const std::string& vertexPath, const std::string& fragmentPath)
{
    // Both files are read before either is checked, so two unreadable files leave two misses.
    const auto vertexSource = readSource(vertexPath);
    const auto fragmentSource = readSource(fragmentPath);
    return vertexSource && fragmentSource ? add(name, *vertexSource, *fragmentSource) : nullptr;
}

Program* ProgramCache::find(const std::string& name) const
{
    const auto found = _programs.find(name);
    return found == _programs.end() ? nullptr : found->second.get();
}

ProgramCache& programs()
{
    static auto* cache = new ProgramCache;
    return *cache;
}

Shader* Shader::create(const std::string& programName)
{
    Program* program = programs().find(programName);
    return program ? make<Shader>(program) : nullptr;
}

void Shader::_set(std::string_view name, std::array<float, 4> values, int32_t count)
{
    // Setting a name again overwrites its entry in place, so a name occurs once and new ones go to
    // the end.
    auto uniform = std::ranges::find(_uniforms, name, &Uniform::name);
    if (uniform == _uniforms.end())
        uniform = _uniforms.insert(uniform, {std::string(name)});
    uniform->values = values;
    uniform->count = count;
}

}  // namespace engine
