/*
 * Turns a JSON manifest of recipe files into a bank of rendered PCM clips. The text is checked and
 * flattened into entries, the entries fix the size of the bank, and each recipe file becomes a job
 * that points at its own output slot. Threads draw job numbers from one atomic counter, so the
 * split of work may vary while the place of each result does not. Failures travel as text, and
 * those from jobs are logged only after the threads have joined.
 */
#include "engine/audio/synth/sound_manifest.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/audio/synth/recipe_parser.h"

namespace engine::synth {

namespace {

// Reads one entry; `typed` entries carry "type" and "value", extras only a "name".
std::string readEntry(const nlohmann::json& entry, bool typed, const std::string& at,
                      ClipEntry& clip) {
    // The contains check must come before the lookup: operator[] on a const json object has no
    // defined result for a missing key.
    if (!entry.is_object() || !entry.contains("files") || !entry["files"].is_array() ||
        entry["files"].empty()) {
        return at + ": needs a non-empty 'files' list";
    }
    const char* nameKey = typed ? "type" : "name";
    if (!entry.contains(nameKey) || !entry[nameKey].is_string()) {
        return at + ": needs '" + nameKey + "' (text)";
    }
    clip.type = entry[nameKey].get<std::string>();
    clip.value = -1;
    if (typed) {
        if (!entry.contains("value") || !entry["value"].is_number_integer()) {
            return at + ": needs 'value' (whole number)";
        }
        clip.value = entry["value"].get<int>();
    }
    for (const auto& file : entry["files"]) {
        if (!file.is_string() || file.get<std::string>().empty()) {
            return at + ": every file must be a non-empty name";
        }
        const std::string name = file.get<std::string>();
        // A plain text test, so a name such as "a..b.json" is refused too. front() relies on the
        // empty-name check above.
        if (name.find("..") != std::string::npos || name.front() == '/') {
            return at + ": file '" + name + "' must stay inside the sounds folder";
        }
        clip.files.push_back(name);
    }
    return {};
}

}  // namespace

ManifestResult parseManifest(std::string_view json) {
    ManifestResult result;
    // With exceptions switched off, bad syntax yields a discarded value, tested below, instead of
    // a throw.
    const auto root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    // Dropping both lists means an error in a late entry never leaves the earlier ones behind as a
    // half-read manifest.
    auto fail = [&](std::string message) {
        result.clips.clear();
        result.extras.clear();
        result.error = std::move(message);
        return result;
    };
    if (root.is_discarded()) return fail("manifest is not valid JSON");
    if (!root.is_object() || !root.contains("clips") || !root["clips"].is_array()) {
        return fail("manifest needs a 'clips' list");
    }
    for (const char* list : {"clips", "extras"}) {
        if (!root.contains(list)) continue;
        if (!root[list].is_array()) return fail(std::string("'") + list + "' must be a list");
        const bool typed = std::string_view(list) == "clips";
        for (std::size_t i = 0; i < root[list].size(); ++i) {
            ClipEntry clip;
            const std::string at = std::string(list) + "[" + std::to_string(i) + "]";
            if (std::string err = readEntry(root[list][i], typed, at, clip); !err.empty()) {
                return fail(err);
            }
            (typed ? result.clips : result.extras).push_back(std::move(clip));
        }
    }
    return result;
}

ManifestResult loadManifest(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ManifestResult missing;
        missing.error = "cannot read '" + path.string() + "'";
        return missing;
    }
    std::ostringstream text;
    text << file.rdbuf();
    ManifestResult result = parseManifest(text.str());
    // Parse messages lack the path; the message for an unreadable file above already has it.
    if (!result.ok()) result.error = path.string() + ": " + result.error;
    return result;
}

SoundBank renderManifest(const std::filesystem::path& soundsDir, int threads) {
    SoundBank bank;
    const ManifestResult manifest = loadManifest(soundsDir / "manifest.json");
    if (!manifest.ok()) {
        spdlog::error("sounds: {}", manifest.error);
        bank.errors.push_back(manifest.error);
        return bank;
    }
    // One job per recipe file, each with a fixed output slot, so workers never share state.
    struct Job {
        // These point into the manifest and the bank, so neither may resize its vectors while jobs
        // exist.
        const ClipEntry* entry;
        const std::string* file;
        PcmBuffer* out;
        std::string error;
    };
    std::vector<Job> jobs;
    auto prepare = [&](const std::vector<ClipEntry>& entries, std::vector<RenderedClipType>& into) {
        into.resize(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            into[i].type = entries[i].type;
            into[i].value = entries[i].value;
            into[i].clips.resize(entries[i].files.size());
            for (const std::string& file : entries[i].files) {
                into[i].names.push_back(std::filesystem::path(file).stem().string());
            }
        }
    };
    // Slots are sized before addJobs takes their addresses; a later resize could leave jobs
    // pointing at freed memory.
    prepare(manifest.clips, bank.types);
    prepare(manifest.extras, bank.extras);
    auto addJobs = [&](const std::vector<ClipEntry>& entries, std::vector<RenderedClipType>& into) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            for (std::size_t c = 0; c < entries[i].files.size(); ++c) {
                jobs.push_back({&entries[i], &entries[i].files[c], &into[i].clips[c], {}});
            }
        }
    };
    addJobs(manifest.clips, bank.types);
    addJobs(manifest.extras, bank.extras);

    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // One renderer per thread, because render works in the object's own scratch buffers.
        Renderer renderer;
        // Each fetch gives a number to one thread only. The counter ends up past the job count,
        // once per thread, which is what stops the loops.
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            const RecipeResult recipe = loadRecipe(soundsDir / *jobs[j].file);
            if (!recipe.ok()) {
                jobs[j].error = recipe.error;
                continue;
            }
            *jobs[j].out = renderer.render(recipe.recipe);
        }
    };
    if (threads <= 0) {
        // hardware_concurrency may report 0, which the clamp lifts to 1; a machine reporting 16
        // gets 4.
        threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    }
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: 4 threads means 3 started here.
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& w : workers)
        w.join();

    // Walks in job order, not finishing order, so the error list comes out the same for any thread
    // count.
    for (const Job& job : jobs) {
        if (job.error.empty()) continue;
        spdlog::error("sounds: clip '{}': {}", job.entry->type, job.error);
        bank.errors.push_back(job.error);
    }
    return bank;
}

}  // namespace engine::synth
