/*
 * Holds recent log lines in a ring of slots. Each line gets a rising sequence number, and line s
 * lives in slot s modulo the capacity. The held range runs from first_ up to but excluding next_;
 * recording advances it and the readers walk it.
 */
#include "engine/log/capture_sink.h"

#include <cassert>

namespace engine::log {

CaptureSink::CaptureSink(std::size_t capacity) : slots_(capacity) {
    assert(capacity > 0 && "the capture needs room for at least one line");
}

// Runs with the base sink's mutex already held, so taking lock() here would deadlock.
void CaptureSink::sink_it_(const spdlog::details::log_msg& msg) {
    LogLine& slot = slots_[next_ % slots_.size()];
    slot.sequence = next_;
    slot.level = msg.level;
    slot.text.assign(msg.payload.data(), msg.payload.size());
    ++next_;
    if (next_ - first_ > slots_.size()) first_ = next_ - slots_.size();
}

std::mutex& CaptureSink::lock() const {
    // base_sink's mutex is not mutable; the sink itself is never a const object.
    return const_cast<std::mutex&>(mutex_);
}

template <class Keep>
std::vector<LogLine> CaptureSink::collect(Keep keep) const {
    std::lock_guard guard(lock());
    std::vector<LogLine> out;
    for (std::uint64_t s = first_; s < next_; ++s) {
        const LogLine& line = slots_[s % slots_.size()];
        if (keep(line)) out.push_back(line);
    }
    return out;
}

std::vector<LogLine> CaptureSink::lines() const {
    return collect([](const LogLine&) { return true; });
}

std::vector<LogLine> CaptureSink::errors() const {
    return collect([](const LogLine& l) {
        // off sorts above critical, so the threshold alone would let it in.
        return l.level >= spdlog::level::err && l.level != spdlog::level::off;
    });
}

std::vector<LogLine> CaptureSink::linesSince(std::uint64_t sequence) const {
    return collect([sequence](const LogLine& l) { return l.sequence >= sequence; });
}

std::uint64_t CaptureSink::total() const {
    std::lock_guard guard(lock());
    return next_;
}

void CaptureSink::clear() {
    std::lock_guard guard(lock());
    first_ = next_;
}

}  // namespace engine::log
