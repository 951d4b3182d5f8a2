// Stored settings: in-memory reads and writes, and durable flushes of a real file.
//   build-<you>/bench/engine/store/engine_store_bench
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/settings.h"

namespace {

using engine::Settings;

// Gives a benchmark a folder path of its own and deletes the folder at the end. Declare it before
// the Settings that uses it: locals are destroyed in reverse, so the store closes before its files
// are removed.
class BenchFolder {
  public:
    BenchFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("zoo-store-bench-" + std::to_string(::getpid()) + "-" + std::to_string(next_++));
        // Process ids are reused, so a folder left by a run that was cut short could have the same
        // name; clearing it makes the store start empty.
        std::filesystem::remove_all(path_);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    // Shared by all instances, so that two folders in one process differ: the names end in -0, -1
    // and so on after the process id.
    static inline int next_ = 0;
    std::filesystem::path path_;
};

// keys(3) gives key0, key1, key2. Callers build the names before the loop, which keeps string
// building out of the timing.
std::vector<std::string> keys(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back("key" + std::to_string(i));
    return out;
}

// Stores value i under name i, then flushes so that the timed loop does not begin with these
// writes pending.
void fill(Settings& s, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        s.setInt(names[i], static_cast<int>(i));
    s.flush();
}

void BM_GetInt(benchmark::State& state) {
    BenchFolder dir;
    Settings s(dir.path());
    const auto names = keys(100);
    fill(s, names);
    // Walks through the 100 names in turn, so the lookups are not all of one key.
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.getInt(names[i++ % names.size()]));
    }
}
BENCHMARK(BM_GetInt);

void BM_SetInt(benchmark::State& state) {
    BenchFolder dir;
    Settings s(dir.path());
    const auto names = keys(100);
    fill(s, names);
    // Rises on each write, so a key gets a new value every time: key0 goes from 0 to 1, then to
    // 101 a round later.
    int v = 0;
    std::size_t i = 0;
    for (auto _ : state)
        s.setInt(names[i++ % names.size()], ++v);
}
BENCHMARK(BM_SetInt);

void BM_GetString(benchmark::State& state) {
    BenchFolder dir;
    Settings s(dir.path());
    s.setString("PlayerName", "Hoofling rider");
    for (auto _ : state)
        benchmark::DoNotOptimize(s.getString("PlayerName"));
}
BENCHMARK(BM_GetString);

void BM_SetString(benchmark::State& state) {
    BenchFolder dir;
    Settings s(dir.path());
    // The same text is written on each pass, so after the first one the stored value is merely
    // replaced by an equal one.
    const std::string record(400, 'x');  // about the size of the player record's JSON
    for (auto _ : state)
        s.setString("PlayerData", record);
}
BENCHMARK(BM_SetString);

// The game's write-through: one record changed, then a durable commit.
void BM_SetStringAndFlush(benchmark::State& state) {
    BenchFolder dir;
    Settings s(dir.path());
    std::string record(400, 'x');
    for (auto _ : state) {
        // Steps the first letter through the alphabet, so each flush has a changed record: x, y,
        // z, then (25 + 1) % 26 = 0 gives a.
        record[0] = static_cast<char>('a' + (record[0] - 'a' + 1) % 26);
        s.setString("PlayerData", record);
        if (!s.flush()) state.SkipWithError("flush failed");
    }
}
// Waiting for the disk uses little CPU time, so wall-clock time is measured instead.
BENCHMARK(BM_SetStringAndFlush)->UseRealTime();

// Changes 100 keys and commits them with a single flush, in contrast to the one record per flush
// above.
void BM_Flush100Keys(benchmark::State& state) {
    BenchFolder dir;
    Settings s(dir.path());
    const auto names = keys(100);
    fill(s, names);
    int v = 0;
    for (auto _ : state) {
        ++v;
        for (const auto& name : names)
            s.setInt(name, v);
        if (!s.flush()) state.SkipWithError("flush failed");
    }
    // Makes the report show keys per second: each iteration counts as 100 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}
BENCHMARK(BM_Flush100Keys)->UseRealTime();

// Start-up: open, integrity check and load of a store of 100 keys.
void BM_Open100Keys(benchmark::State& state) {
    BenchFolder dir;
    {
        // The inner scope closes this store before the loop opens the same folder again.
        Settings s(dir.path());
        fill(s, keys(100));
    }
    for (auto _ : state) {
        // The destructor runs inside the loop too, so the time covers closing as well as opening.
        Settings s(dir.path());
        benchmark::DoNotOptimize(s.size());
    }
}
BENCHMARK(BM_Open100Keys)->UseRealTime();

}  // namespace
