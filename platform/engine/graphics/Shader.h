#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

/// A pair of GLSL ES sources, compiled when first rasterised. docs/picture-formats.md lists what they are given.
class Program : public Object {
public:
    ~Program() override;
    const std::string& getName() const { return _name; }

private:
    friend class ProgramCache;
    friend class Rasterizer;

    std::string _name;
    std::string _vertexSource;
    std::string _fragmentSource;
    bool _isStale = true;
    uint32_t _handle = 0;
};

class ProgramCache {
public:
    /// Adds a program, or gives new sources to the one of that name. An empty vertex source means the standard one.
    Program* add(const std::string& name, std::string vertexSource, std::string fragmentSource);
    /// The same from two files; null and a recorded miss when one cannot be read.
    Program* load(const std::string& name, const std::string& vertexPath, const std::string& fragmentPath);
    Program* find(const std::string& name) const;
    void clear() { _programs.clear(); }

private:
    std::map<std::string, Ref<Program>> _programs;
};

ProgramCache& programs();

struct Uniform {
    std::string name;
    std::array<float, 4> values{};
    int32_t count = 1;

    bool operator==(const Uniform&) const = default;
};

/// A program with one node's values for its uniforms. Nodes whose programs and values are equal are batched.
class Shader : public Object {
public:
    /// Null when no program has that name.
    static Shader* create(const std::string& programName);
    explicit Shader(Program* program) : _program(program) {}

    void set(std::string_view name, float value) { _set(name, {value}, 1); }
    void set(std::string_view name, Vec2 value) { _set(name, {value.x, value.y}, 2); }
    void set(std::string_view name, Vec3 value) { _set(name, {value.x, value.y, value.z}, 3); }
    void set(std::string_view name, ColorF value) { _set(name, {value.r, value.g, value.b, value.a}, 4); }

    Program* getProgram() const { return _program; }
    const std::vector<Uniform>& getUniforms() const { return _uniforms; }

private:
    void _set(std::string_view name, std::array<float, 4> values, int32_t count);

    Ref<Program> _program;
    std::vector<Uniform> _uniforms;
};

}  // namespace engine
