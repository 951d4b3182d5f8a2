/*
 * Turns a running world into one JSON tree and puts that tree on disk. makeDump reads the clocks
 * and the status, then the objects, published records, stored settings and captured errors. Each
 * object passes through objectJson, and entries that share a name are joined by addUnder.
 * writeDump is a separate step that needs only the finished tree.
 */
#include "app/scenario/dump.h"

#include <fstream>
#include <system_error>

#include "app/scenario/object_lookup.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/debug/inspected_records.h"
#include "engine/debug/json_inspector.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"

#include "framework/core/game_manager.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// {active, position, components}; `inspected` tells whether any component had a field.
Json objectJson(const engine::GameObject& o, bool& inspected) {
    Json j;
    j["active"] = o.activeInHierarchy();
    const engine::Vec3 p = o.transform().position();
    j["position"] = {p.x, p.y, p.z};
    Json& comps = j["components"] = Json::object();
    inspected = false;
    // A component without fields is still listed, but only one with a field sets `inspected`,
    // which decides whether a dump without names keeps the object.
    for (const auto& c : o.components()) {
        Json fields = engine::inspectToJson(*c);
        if (!fields.empty()) inspected = true;
        // A third of one type becomes "Type#3". findComponent counts in the same order, so a
        // dumped key works in a script as it stands.
        std::string key = c->typeName();
        // Two components of one type keep both: the second is "Type#2".
        for (int n = 2; comps.contains(key); ++n)
            key = c->typeName() + "#" + std::to_string(n);
        comps[key] = std::move(fields);
    }
    return j;
}

// A second object of a name turns the entry into an array, in creation order.
void addUnder(Json& objects, const std::string& name, Json entry) {
    // Entries come from objectJson and are objects, so an array here is one made below: with A, B
    // and C of one name the value goes A, then [A, B], then [A, B, C].
    auto it = objects.find(name);
    if (it == objects.end()) {
        objects[name] = std::move(entry);
    } else if (it->is_array()) {
        it->push_back(std::move(entry));
    } else {
        Json both = Json::array();
        both.push_back(std::move(*it));
        both.push_back(std::move(entry));
        *it = std::move(both);
    }
}

Json settingJson(const engine::SettingValue& v) {
    return std::visit([](const auto& x) { return Json(x); }, v);
}

}  // namespace

std::string gameStatusText() {
    if (const auto* gm = framework::GameManager::instance())
        return framework::gameStatusName(gm->status());
    return {};
}

Json makeDump(engine::World& world, const engine::Settings& settings,
              const std::vector<std::string>& names) {
    Json dump;
    dump["time"] = world.time().unscaledTime();
    dump["frame"] = world.time().frameCount();
    dump["scene"] = world.scenes().activeScene();
    const std::string status = gameStatusText();
    dump["status"] = status.empty() ? Json() : Json(status);

    // ordered_json keeps its members in a vector, so adding a key to `dump` can leave this
    // reference dangling: finish with `objects` before the next section is added. The same goes
    // for `records` and `store`.
    Json& objects = dump["objects"] = Json::object();
    if (names.empty()) {
        world.forEachObject([&](const engine::GameObject& o) {
            if (o.isTemplate()) return;
            bool inspected = false;
            Json entry = objectJson(o, inspected);
            if (inspected) addUnder(objects, o.name(), std::move(entry));
        });
    } else {
        for (const std::string& name : names) {
            if (objects.contains(name)) continue;
            // The null stays if nothing matches. It also marks the first match below, since
            // objectJson never gives null.
            objects[name] = Json();
            world.forEachObject([&](const engine::GameObject& o) {
                if (o.isTemplate() || !objectMatches(o, name)) return;
                bool inspected = false;
                Json entry = objectJson(o, inspected);
                if (objects[name].is_null())
                    objects[name] = std::move(entry);
                else
                    addUnder(objects, name, std::move(entry));
            });
        }
    }

    Json& records = dump["records"] = Json::object();
    if (const auto* published = world.system<engine::InspectedRecords>())
        for (const auto& [name, describe] : published->entries())
            records[name] = engine::inspectToJson(describe);

    Json& store = dump["store"] = Json::object();
    for (const auto& s : settings.listing())
        store[s.key] = settingJson(s.value);

    Json& log = dump["log"] = Json::array();
    for (const auto& line : engine::log::capturedErrors())
        log.push_back(line.text);
    return dump;
}

bool writeDump(const Json& dump, const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, because Windows can refuse to move
        // a file that is still open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
        // Replace bad UTF-8 from game texts instead of throwing half-way through the file.
        out << dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        // Flushing here brings out a write error such as a full disk, which the destructor would
        // swallow, before the old file is replaced.
        if (!out.flush()) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        // The message is built first because remove() overwrites `ec`.
        error = "cannot move " + tmp.string() + " to " + path.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace app
