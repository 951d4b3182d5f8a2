/*
 * Keeps a persistent, ordered queue of values and events still owed to the server. The put methods
 * add entries, replacing an older one where only the newest value counts; next copies out a batch
 * from the front, and the caller then passes that batch to acknowledge or refuse, which remove its
 * entries. Sequence numbers tie a batch to the queue, so the queue may change while a batch is
 * out. Changes are written through save, which rewrites the whole list.
 */
#include "game/online/online_outbox.h"

#include <algorithm>
#include <random>
#include <unordered_set>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/json/json_text.h"
#include "engine/store/settings.h"

namespace zoomaloo {

namespace {

using engine::json::Json;

// A random 128-bit id, as hex: an analytics event's own, so the server stores it once however
// often it is sent. Given when the event is first about to be sent, not when it is logged: an
// offline game's store stays the same from one replay of a run to the next.
std::string newEventId() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    // Zero padding keeps the id at 32 digits even when a number is small.
    return fmt::format("{:016x}{:016x}", random(), random());
}

// These names are the stored format and must match those fromJson compares with; a renamed one
// would make a saved queue unreadable.
const char* kindName(OnlineOutbox::Kind kind) {
    switch (kind) {
        case OnlineOutbox::Kind::Statistic:
            return "statistic";
        case OnlineOutbox::Kind::UserData:
            return "userData";
        case OnlineOutbox::Kind::Event:
            return "event";
        case OnlineOutbox::Kind::SignUpMethod:
            return "signUpMethod";
        case OnlineOutbox::Kind::DisplayName:
            return "displayName";
    }
    return "userData";
}

// Writes just the fields the kind uses. The sequence number is stored too, so that entries keep
// their identity across a restart.
Json toJson(const OnlineOutbox::Entry& e) {
    Json j = Json::object();
    j["kind"] = kindName(e.kind);
    j["seq"] = e.seq;
    switch (e.kind) {
        case OnlineOutbox::Kind::Statistic:
            j["key"] = e.key;
            j["number"] = e.number;
            break;
        case OnlineOutbox::Kind::UserData:
            j["key"] = e.key;
            j["text"] = e.text;
            break;
        case OnlineOutbox::Kind::SignUpMethod:
        case OnlineOutbox::Kind::DisplayName:
            j["text"] = e.text;
            break;
        case OnlineOutbox::Kind::Event: {
            j["name"] = e.event.name;
            j["paramName"] = e.event.paramName;
            // The key itself records the type: fromJson treats a parameter as numeric when
            // "number" is present.
            if (e.event.paramValue.isNumber)
                j["number"] = e.event.paramValue.number;
            else
                j["text"] = e.event.paramValue.text;
            j["timeMs"] = e.event.timeMs;
            if (!e.event.id.empty()) j["id"] = e.event.id;
            break;
        }
    }
    return j;
}

// One stored entry; false for an entry this version cannot read.
bool fromJson(const Json& j, OnlineOutbox::Entry& e) {
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string() || !j.contains("seq") ||
        !j["seq"].is_number_unsigned())
        return false;
    const std::string kind = j["kind"].get<std::string>();
    e.seq = j["seq"].get<std::uint64_t>();
    auto str = [&](const char* name, std::string& out) {
        if (!j.contains(name) || !j[name].is_string()) return false;
        out = j[name].get<std::string>();
        return true;
    };
    auto num = [&](const char* name, std::int64_t& out) {
        if (!j.contains(name) || !j[name].is_number_integer()) return false;
        out = j[name].get<std::int64_t>();
        return true;
    };
    if (kind == "statistic") {
        e.kind = OnlineOutbox::Kind::Statistic;
        return str("key", e.key) && num("number", e.number);
    }
    if (kind == "userData") {
        e.kind = OnlineOutbox::Kind::UserData;
        return str("key", e.key) && str("text", e.text);
    }
    if (kind == "signUpMethod") {
        e.kind = OnlineOutbox::Kind::SignUpMethod;
        return str("text", e.text);
    }
    if (kind == "displayName") {
        e.kind = OnlineOutbox::Kind::DisplayName;
        return str("text", e.text);
    }
    if (kind == "event") {
        e.kind = OnlineOutbox::Kind::Event;
        if (!str("name", e.event.name) || !num("timeMs", e.event.timeMs)) return false;
        // The parameter is optional: the result is ignored and a missing name leaves the field as
        // it was.
        str("paramName", e.event.paramName);
        // No id yet: the event was never sent (one is given before its first send).
        if (!str("id", e.event.id)) e.event.id.clear();
        e.event.paramValue.isNumber = j.contains("number");
        if (e.event.paramValue.isNumber) return num("number", e.event.paramValue.number);
        str("text", e.event.paramValue.text);
        return true;
    }
    return false;
}

}  // namespace

OnlineOutbox::OnlineOutbox(engine::Settings& store) : store_(store) {
    const std::string stored = store_.getString(kStoreKey);
    if (stored.empty()) return;
    auto parsed = engine::json::parse(stored);
    bool readable = parsed && parsed->is_array();
    std::vector<Entry> entries;
    if (readable) {
        for (const Json& j : *parsed) {
            Entry e;
            // One bad entry rejects the whole queue, including those already read.
            if (!fromJson(j, e)) {
                readable = false;
                break;
            }
            entries.push_back(std::move(e));
        }
    }
    if (!readable) {
        // Kept whole beside the store before anything replaces it; the readable part is not
        // guessed at, since a half-read queue could resend or drop values.
        spdlog::error(
            "online outbox: the stored queue under \"{}\" is unreadable; kept under "
            "\"{}\", starting empty",
            kStoreKey, kUnreadableKey);
        store_.setString(kUnreadableKey, stored);
        store_.deleteKey(kStoreKey);
        store_.flush();
        return;
    }
    entries_ = std::move(entries);
    // Numbering resumes above the highest stored number: entries 4 and 7 give 8 as the next, so no
    // new entry shares a number with a waiting one.
    for (const Entry& e : entries_)
        nextSeq_ = std::max(nextSeq_, e.seq + 1);
}

// Sets the kind and the number; the caller fills in the rest and saves. The reference holds only
// until the queue next gains or loses an entry.
OnlineOutbox::Entry& OnlineOutbox::append(Kind kind) {
    Entry& e = entries_.emplace_back();
    e.kind = kind;
    e.seq = nextSeq_++;
    return e;
}

void OnlineOutbox::putStatistic(const std::string& name, std::int64_t value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.kind == Kind::Statistic && e.key == name;
    });
    if (it != entries_.end()) {
        // The server keeps the highest value anyway: a lower one owes nothing new.
        if (value <= it->number) return;
        // Erased and appended, not edited in place, so that the new value gets a new number. If
        // 120 is out in a batch as number 4 and 150 arrives as number 9, acknowledging 4 leaves
        // 150 queued.
        entries_.erase(it);
    }
    Entry& e = append(Kind::Statistic);
    e.key = name;
    e.number = value;
    save();
}

// Holds one entry per key. The same text keeps its place in the queue, while a different one moves
// to the back under a new number, so a batch already out cannot remove it.
void OnlineOutbox::putUserData(const std::string& key, const std::string& value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.kind == Kind::UserData && e.key == key;
    });
    if (it != entries_.end()) {
        if (it->text == value) return;
        entries_.erase(it);
    }
    Entry& e = append(Kind::UserData);
    e.key = key;
    e.text = value;
    save();
}

// At most one method waits at a time, whatever its text.
void OnlineOutbox::putSignUpMethod(const std::string& method) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [](const Entry& e) { return e.kind == Kind::SignUpMethod; });
    if (it != entries_.end()) {
        if (it->text == method) return;
        entries_.erase(it);
    }
    Entry& e = append(Kind::SignUpMethod);
    e.text = method;
    save();
}

void OnlineOutbox::putDisplayName(const std::string& name) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [](const Entry& e) { return e.kind == Kind::DisplayName; });
    // Replaced even by the same name: the newest choice is asked for again, in its turn.
    if (it != entries_.end()) entries_.erase(it);
    Entry& e = append(Kind::DisplayName);
    e.text = name;
    save();
}

const std::string* OnlineOutbox::pendingDisplayName() const {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [](const Entry& e) { return e.kind == Kind::DisplayName; });
    // Points into the queue, so it must not be kept across a call that changes it.
    return it != entries_.end() ? &it->text : nullptr;
}

void OnlineOutbox::putEvent(protocol::AnalyticsEvent event) {
    std::size_t events = 0;
    for (const Entry& e : entries_)
        events += e.kind == Kind::Event;
    // The cap counts analytics events alone; statistics, user data and names are never dropped to
    // make room.
    if (events >= kMaxEvents) {
        // New entries go to the back, so the first event from the front is the oldest.
        auto oldest = std::find_if(entries_.begin(), entries_.end(),
                                   [](const Entry& e) { return e.kind == Kind::Event; });
        spdlog::warn("online outbox: {} analytics events waiting; the oldest (\"{}\") is dropped",
                     events, oldest->event.name);
        entries_.erase(oldest);
    }
    Entry& e = append(Kind::Event);
    e.event = std::move(event);
    save();
}

// Takes the run of equal kinds at the front. With two statistics, a user-data entry and another
// statistic waiting, a limit of 10 yields the first two: going past the user data would change the
// order of sending. The entries are copies and stay queued until acknowledged or refused.
OnlineOutbox::Batch OnlineOutbox::next(std::size_t maxEntries) {
    Batch batch;
    if (entries_.empty()) return batch;
    batch.kind = entries_.front().kind;
    std::size_t limit = maxEntries;
    // Events follow the protocol's batch size instead of maxEntries, and names and sign-up methods
    // go one at a time.
    if (batch.kind == Kind::Event)
        limit = static_cast<std::size_t>(protocol::kAnalyticsMaxEventsPerBatch);
    else if (batch.kind == Kind::DisplayName || batch.kind == Kind::SignUpMethod)
        limit = 1;
    bool idsGiven = false;
    for (Entry& e : entries_) {
        if (e.kind != batch.kind || batch.entries.size() >= limit) break;
        if (e.kind == Kind::Event && e.event.id.empty()) {
            // Given to the queued entry before it is copied, so the queue and the batch hold the
            // same id and a later resend reuses it.
            e.event.id = newEventId();
            idsGiven = true;
        }
        batch.entries.push_back(e);
    }
    // On disk before the request goes: a send repeated after a kill carries the same ids.
    if (idsGiven) save();
    return batch;
}

// Matches by number, not by position, since entries may have been replaced or dropped after the
// batch was taken. Acknowledging the same batch twice removes nothing more and skips the write.
void OnlineOutbox::acknowledge(const Batch& batch) {
    std::unordered_set<std::uint64_t> done;
    for (const Entry& e : batch.entries)
        done.insert(e.seq);
    const auto before = entries_.size();
    std::erase_if(entries_, [&](const Entry& e) { return done.count(e.seq) > 0; });
    if (entries_.size() != before) save();
}

// Moves the entries to a separate stored list, so they stop blocking the queue but are not lost.
// They are taken from the queue, so an entry replaced in the meantime is not recorded.
void OnlineOutbox::refuse(const Batch& batch) {
    std::unordered_set<std::uint64_t> refused;
    for (const Entry& e : batch.entries)
        refused.insert(e.seq);
    auto kept = engine::json::parse(store_.getString(kRefusedKey, "[]"));
    // An unreadable refused list is replaced by a fresh one.
    Json list = kept && kept->is_array() ? *kept : Json::array();
    for (const Entry& e : entries_)
        if (refused.count(e.seq)) list.push_back(toJson(e));
    std::erase_if(entries_, [&](const Entry& e) { return refused.count(e.seq) > 0; });
    // Set before save, whose flush then covers both the refused list and the shortened queue.
    store_.setString(kRefusedKey, list.dump());
    save();
}

void OnlineOutbox::save() {
    Json list = Json::array();
    for (const Entry& e : entries_)
        list.push_back(toJson(e));
    store_.setString(kStoreKey, list.dump());
    // After a failed flush the entries stay in memory, and the next save writes the full queue
    // again.
    if (!store_.flush()) spdlog::error("online outbox: queued in memory but not yet on disk");
}

}  // namespace zoomaloo
