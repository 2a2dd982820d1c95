/*
 * Turns the JSON fields of a particle effect into a ParticleSettings value and evaluates the
 * ranges, curves and gradients it holds. FromJson starts from the defaults, lets a FieldReader
 * overwrite what is present and of the right kind, then clamps the numbers that the simulation
 * divides by or counts with. Nested objects such as the shape and the bursts get readers of their
 * own that log under the same owner. Key lists are sorted after reading, because both Evaluate
 * methods search them in time order.
 */
#include "engine/particles/ParticleSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/PrefabFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace tc {

// Equal bounds draw nothing, so a constant setting doesn't advance the random sequence. Turning a
// constant into a range therefore shifts the later draws of a seeded effect.
float RandomRange::Pick(Random& random) const {
    return min == max ? min : random.Range(min, max);
}

float ParticleCurve::Evaluate(float t) const {
    if (keys.empty())
        return 1.f;
    if (t <= keys.front().x)
        return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Two keys at the same time make a step. With (0, 1), (0.5, 1), (0.5, 3), (1, 3), t = 0.5
        // still gives 1, and anything just above it gives 3.
        if (t <= keys[i].x) {
            const glm::vec2& a = keys[i - 1];
            const glm::vec2& b = keys[i];
            float span = b.x - a.x;
            return span > 0.f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
        }
    }
    return keys.back().y;
}

// Works like ParticleCurve::Evaluate, with the four channels, alpha included, blended by the same
// fraction.
glm::vec4 ParticleGradient::Evaluate(float t) const {
    if (keys.empty())
        return glm::vec4(1.f);
    if (t <= keys.front().time)
        return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            return span > 0.f ? glm::mix(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return keys.back().color;
}

namespace {

using nlohmann::json;

// Reads optional fields and logs the ones of the wrong kind.
class FieldReader {
public:
    // The reader keeps references to both arguments, so it must not outlive them; the readers here
    // are locals that end before their sources.
    FieldReader(const json& fields, const std::string& owner) : m_Fields(fields), m_Owner(owner) {}
    // A component's own fields, read through the prefab's reader so that their keys count as known.
    FieldReader(const PrefabFields& fields, const std::string& owner)
        : m_Fields(NoFields()), m_Prefab(&fields), m_Owner(owner) {}

    // Null means the field is absent, which callers treat as keeping the default without a log
    // line. A node that isn't an object counts as having no fields.
    const json* Find(const char* key) const {
        if (m_Prefab)
            return m_Prefab->Find(key);
        if (!m_Fields.is_object())
            return nullptr;
        auto it = m_Fields.find(key);
        return it == m_Fields.end() ? nullptr : &*it;
    }
    void Bad(const char* key, const char* kind) const {
        Log::Warning("Particle effect {}: field '{}' is not {}", m_Owner, key, kind);
    }
    // The output is written only when the kind matches, so the value the caller put there
    // beforehand serves as the default. Integer, Bool and Range work the same way.
    void Number(const char* key, float& out) const {
        if (const json* v = Find(key)) {
            if (v->is_number())
                out = v->get<float>();
            else
                Bad(key, "a number");
        }
    }
    void Integer(const char* key, int& out) const {
        if (const json* v = Find(key)) {
            // A number written with a fraction, even 10.0, is a float to the JSON library and is
            // refused here.
            if (v->is_number_integer())
                out = v->get<int>();
            else
                Bad(key, "an integer");
        }
    }
    void Bool(const char* key, bool& out) const {
        if (const json* v = Find(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Bad(key, "true or false");
        }
    }
    // A number, or [min, max].
    void Range(const char* key, RandomRange& out) const {
        const json* v = Find(key);
        if (!v)
            return;
        if (auto r = ReadRange(*v))
            out = *r;
        else
            Bad(key, "a number or [min, max]");
    }
    // A single number becomes a range with equal bounds. Bounds given the wrong way round are
    // swapped, so [5, 2] reads as 2 to 5 and min never exceeds max for ordinary numbers.
    static std::optional<RandomRange> ReadRange(const json& v) {
        if (v.is_number())
            return RandomRange{v.get<float>(), v.get<float>()};
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            float a = v[0].get<float>(), b = v[1].get<float>();
            return RandomRange{std::min(a, b), std::max(a, b)};
        }
        return std::nullopt;
    }
    // A single number fills all three components, so a box of 2 means 2 x 2 x 2.
    static std::optional<glm::vec3> ReadVec3(const json& v) {
        if (v.is_number())
            return glm::vec3(v.get<float>());
        if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
            return glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        return std::nullopt;
    }
    // [r, g, b] or [r, g, b, a], components 0 … 1.
    static std::optional<glm::vec4> ReadColor(const json& v) {
        if (!v.is_array() || (v.size() != 3 && v.size() != 4))
            return std::nullopt;
        // Alpha starts at 1 and keeps that value when the array has three components. The
        // components are not clamped.
        glm::vec4 c(1.f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number())
                return std::nullopt;
            c[static_cast<int>(i)] = v[i].get<float>();
        }
        return c;
    }

private:
    // A reader made from PrefabFields has no JSON node to refer to, but the m_Fields reference
    // must be bound to something. The static object lives long enough for any reader.
    static const json& NoFields() {
        static const json none = json::object();
        return none;
    }

    const json& m_Fields;
    // When set, Find goes through this and ignores m_Fields.
    const PrefabFields* m_Prefab = nullptr;
    const std::string& m_Owner;
};

void ReadShape(const json& node, const std::string& owner, ParticleShape& shape) {
    FieldReader s(node, owner);
    const FieldReader& r = s;
    if (const json* type = s.Find("type")) {
        // A type that isn't a string turns into an empty name, matches none of the shapes and is
        // logged like an unknown one. The shape then keeps its earlier type.
        std::string name = type->is_string() ? type->get<std::string>() : std::string();
        if (name == "point")
            shape.type = ParticleShapeType::Point;
        else if (name == "sphere")
            shape.type = ParticleShapeType::Sphere;
        else if (name == "cone")
            shape.type = ParticleShapeType::Cone;
        else if (name == "box")
            shape.type = ParticleShapeType::Box;
        else
            r.Bad("shape.type", "point, sphere, cone or box");
    }
    s.Number("radius", shape.radius);
    s.Number("angle", shape.angle);
    shape.radius = std::max(0.f, shape.radius);
    // The clamp keeps a cone from opening beyond a half sphere: at 90 degrees, particles at the
    // rim leave at right angles to the axis.
    shape.angle = std::clamp(shape.angle, 0.f, 90.f);
    // The two arrays run in parallel, so a name and its target must stay at the same index.
    const char* vectors[] = {"box", "position", "rotation"};
    glm::vec3* targets[] = {&shape.box, &shape.position, &shape.rotation};
    for (int i = 0; i < 3; ++i)
        if (const json* v = s.Find(vectors[i])) {
            if (auto value = FieldReader::ReadVec3(*v))
                *targets[i] = *value;
            else
                r.Bad(vectors[i], "[x, y, z]");
        }
}

} // namespace

// Reading comes first and clamping second, so the limits hold for authored values and defaults
// alike. Ranges are left as they are; a lifetime of zero or less is dealt with when a particle is
// emitted.
ParticleSettings ParticleSettings::FromJson(const PrefabFields& fields, const std::string& owner) {
    ParticleSettings s;
    FieldReader r(fields, owner);
    r.Number("duration", s.duration);
    r.Bool("looping", s.looping);
    r.Bool("playOnAwake", s.playOnAwake);
    r.Number("startDelay", s.startDelay);
    r.Range("startLifetime", s.startLifetime);
    r.Range("startSpeed", s.startSpeed);
    r.Range("startSize", s.startSize);
    r.Range("startRotation", s.startRotation);
    r.Range("rotationSpeed", s.rotationSpeed);
    r.Number("gravityModifier", s.gravityModifier);
    r.Number("emissionRate", s.emissionRate);
    r.Integer("maxParticles", s.maxParticles);
    r.Integer("seed", s.seed);
    // The emission code divides by the duration to find the current cycle of a looping effect, so
    // it must stay above zero.
    s.duration = std::max(0.01f, s.duration);
    s.startDelay = std::max(0.f, s.startDelay);
    s.emissionRate = std::max(0.f, s.emissionRate);
    // The particle system casts this to an unsigned size, where a negative number would become a
    // huge one.
    s.maxParticles = std::max(0, s.maxParticles);

    if (const json* v = r.Find("startColor")) {
        // One colour has three or four entries and a pair has two, so the array's size tells them
        // apart: [1, 0, 0] is a single red, [[1, 0, 0], [0, 0, 1]] a range from red to blue.
        if (auto one = FieldReader::ReadColor(*v)) {
            s.startColorMin = s.startColorMax = *one;
        } else if (v->is_array() && v->size() == 2 && FieldReader::ReadColor((*v)[0]) &&
                   FieldReader::ReadColor((*v)[1])) {
            s.startColorMin = *FieldReader::ReadColor((*v)[0]);
            s.startColorMax = *FieldReader::ReadColor((*v)[1]);
        } else {
            r.Bad("startColor", "a colour or [colour, colour]");
        }
    }
    if (const json* v = r.Find("sizeOverLifetime")) {
        bool ok = v->is_array();
        // A value that isn't a list is replaced by an empty one, so the loop is skipped and the
        // check below logs it.
        for (const json& key : ok ? *v : json::array()) {
            if (!(key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number())) {
                ok = false;
                break;
            }
            s.sizeOverLifetime.keys.emplace_back(key[0].get<float>(), key[1].get<float>());
        }
        if (!ok) {
            // One bad key discards the whole curve, including the keys already read, and the size
            // then stays constant over the lifetime.
            s.sizeOverLifetime.keys.clear();
            r.Bad("sizeOverLifetime", "a list of [time, size]");
        }
        // A stable sort keeps keys with equal times in their written order, which decides the
        // direction of a step.
        std::stable_sort(s.sizeOverLifetime.keys.begin(), s.sizeOverLifetime.keys.end(),
                         [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
    }
    if (const json* v = r.Find("colorOverLifetime")) {
        bool ok = v->is_array();
        for (const json& key : ok ? *v : json::array()) {
            auto time = key.is_object() && key.contains("time") && key["time"].is_number();
            auto color = key.is_object() && key.contains("color") ? FieldReader::ReadColor(key["color"])
                                                                  : std::nullopt;
            if (!time || !color) {
                ok = false;
                break;
            }
            s.colorOverLifetime.keys.push_back({key["time"].get<float>(), *color});
        }
        // As with the size curve, a single bad key drops them all, and the effect keeps its start
        // colour.
        if (!ok) {
            s.colorOverLifetime.keys.clear();
            r.Bad("colorOverLifetime", "a list of {time, color}");
        }
        std::stable_sort(
            s.colorOverLifetime.keys.begin(), s.colorOverLifetime.keys.end(),
            [](const ParticleGradient::Key& a, const ParticleGradient::Key& b) { return a.time < b.time; });
    }
    if (const json* v = r.Find("bursts")) {
        if (!v->is_array()) {
            r.Bad("bursts", "a list");
        } else {
            for (const json& node : *v) {
                FieldReader b(node, owner);
                ParticleBurst burst;
                b.Number("time", burst.time);
                b.Range("count", burst.count);
                b.Integer("cycles", burst.cycles);
                b.Number("interval", burst.interval);
                burst.time = std::max(0.f, burst.time);
                // At least one cycle makes a burst fire once when the field is 0 or negative.
                burst.cycles = std::max(1, burst.cycles);
                // A positive interval makes each repeat later than the one before, so the emission
                // loop can stop at the first one past the duration.
                burst.interval = std::max(0.001f, burst.interval);
                s.bursts.push_back(burst);
            }
        }
    }
    if (const json* v = r.Find("shape")) {
        if (v->is_object())
            ReadShape(*v, owner, s.shape);
        else
            r.Bad("shape", "an object");
    }
    if (const json* v = r.Find("simulationSpace")) {
        // The match is exact and case-sensitive; anything else is logged and leaves the default
        // space.
        std::string space = v->is_string() ? v->get<std::string>() : std::string();
        if (space == "world")
            s.simulationSpace = SimulationSpace::World;
        else if (space == "local")
            s.simulationSpace = SimulationSpace::Local;
        else
            r.Bad("simulationSpace", "\"world\" or \"local\"");
    }
    return s;
}

} // namespace tc
