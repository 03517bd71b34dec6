/*
 * Turns the JSON text of the props list into a catalogue keyed by type. Load reads the file and
 * hands its text to Parse, which runs ReadProp on each entry and keeps those that pass. Problems
 * go through the reader into the caller's list, so one bad entry does not stop the rest. An
 * unreadable file or malformed document gives an empty catalogue. Parse and Add both keep the
 * first prop of a type, which lets Find stop at its first match.
 */
#include "game/levels/PropCatalogue.h"

#include <unordered_set>

#include "engine/core/Debug.h"
#include "game/levels/JsonFieldReader.h"
#include "game/levels/ModelPartsReader.h"

namespace hideaway {

namespace {

// Fills prop field by field and returns false if the entry must be left out. Failures are gathered
// in ok instead of returning at once, so a single load reports the problems of all fields; prop
// may be half filled by then.
bool ReadProp(JsonFieldReader& reader, const nlohmann::json& entry, const std::string& where,
              PropDefinition& prop) {
    if (!entry.is_object()) {
        reader.Report(where, "must be an object");
        return false;
    }
    bool ok = reader.String(entry, "type", where, prop.type, true);
    // Tested only after a successful read, so a type that could not be read is not reported as
    // empty as well.
    if (ok && prop.type.empty()) {
        reader.Report(where, "field \"type\" is empty");
        ok = false;
    }
    // Set before the optional read, so an entry without a name shows its type.
    prop.name = prop.type;
    ok &= reader.String(entry, "name", where, prop.name, false);

    std::string shapeName;
    if (reader.String(entry, "shape", where, shapeName, true)) {
        if (const auto shape = ParseGeometryShape(shapeName)) {
            prop.shape = *shape;
        } else {
            reader.Report(where, engine::str("unknown shape \"", shapeName, "\""));
            ok = false;
        }
    } else {
        ok = false;
    }
    ok &= reader.PositiveVec3(entry, "size", where, prop.size, true);

    const nlohmann::json* colors = nullptr;
    if (reader.Array(entry, "colors", where, colors, true)) {
        // A wrong count rejects the entry, but the loop below still runs and reports malformed
        // colours too: four colours with one bad give two problems.
        if (colors->empty() || colors->size() > 3) {
            reader.Report(
                where, engine::str("field \"colors\" must hold one to three colours, not ", colors->size()));
            ok = false;
        }
        for (const auto& color : *colors) {
            const auto parsed =
                color.is_string() ? JsonFieldReader::ParseHexColor(color.get<std::string>()) : std::nullopt;
            if (!parsed) {
                reader.Report(where, engine::str("colour ", color.dump(), " is not \"#RRGGBB\""));
                ok = false;
            } else {
                prop.colors.push_back(*parsed);
            }
        }
    } else {
        ok = false;
    }

    const nlohmann::json* areas = nullptr;
    if (!reader.Array(entry, "areaTypes", where, areas, false)) {
        // The field is optional: a successful read may leave areas null, which is no error.
        ok = false;
    } else if (areas) {
        for (const auto& area : *areas) {
            const auto parsed = area.is_string() ? ParseAreaType(area.get<std::string>()) : std::nullopt;
            if (!parsed) {
                reader.Report(where, engine::str("unknown area type ", area.dump()));
                ok = false;
            } else {
                prop.areaTypes.push_back(*parsed);
            }
        }
    }
    // A missing or empty list means the prop belongs anywhere.
    if (prop.areaTypes.empty()) prop.areaTypes.push_back(AreaType::Any);
    ok &= reader.Boolean(entry, "isThrowable", where, prop.isThrowable, false);
    // The outcome does not touch ok, so trouble in the parts alone does not drop the prop.
    ModelPartsReader::ReadParts(reader, entry, where, prop.parts);
    return ok;
}

}  // namespace

PropCatalogue PropCatalogue::Load(const std::filesystem::path& file, std::vector<std::string>& problems) {
    JsonFieldReader reader(engine::str("props ", file.generic_string()), problems);
    const auto text = reader.ReadFile(file);
    if (!text) return {};
    return Parse(*text, file.generic_string(), problems);
}

PropCatalogue PropCatalogue::Parse(std::string_view text, std::string_view label,
                                   std::vector<std::string>& problems) {
    PropCatalogue catalogue;
    JsonFieldReader reader(engine::str("props ", label), problems);
    const auto document = reader.Parse(text);
    if (!document) return catalogue;
    const nlohmann::json* entries = nullptr;
    if (!document->is_object()) {
        reader.Report("", "must be an object with an array \"props\"");
        return catalogue;
    }
    if (!reader.Array(*document, "props", "", entries, true)) return catalogue;

    std::unordered_set<std::string> seen;  // a long file must not cost a search per entry
    for (size_t i = 0; i < entries->size(); ++i) {
        PropDefinition prop;
        const std::string where = engine::str("prop ", i);
        if (!ReadProp(reader, (*entries)[i], where, prop)) continue;
        // Only entries that passed ReadProp claim their type: if entry 0 is a faulty "chair" and
        // entry 1 a good one, entry 1 is kept.
        if (!seen.insert(prop.type).second) {
            reader.Report(where,
                          engine::str("type \"", prop.type, "\" is listed twice; the first one is kept"));
            continue;
        }
        catalogue.props.push_back(std::move(prop));
    }
    return catalogue;
}

// The pointer refers into the vector, so a later Add may invalidate it; an unknown type gives
// null.
const PropDefinition* PropCatalogue::Find(std::string_view type) const {
    for (const PropDefinition& prop : props) {
        if (prop.type == type) return &prop;
    }
    return nullptr;
}

void PropCatalogue::Add(PropDefinition definition) {
    if (Find(definition.type)) {
        engine::Debug::warning(engine::str("props: type \"", definition.type, "\" is already listed"));
        return;
    }
    props.push_back(std::move(definition));
}

}  // namespace hideaway
