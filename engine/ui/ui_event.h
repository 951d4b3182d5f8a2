#pragma once

#include <functional>
#include <vector>

namespace engine {

// A list of handlers a control calls (a click, a new value). Handlers may add or remove
// handlers while it is being called; those take effect from the next call.
template <class... Args>
class UiEvent {
  public:
    using Handler = std::function<void(Args...)>;

    int addListener(Handler h) {
        handlers_.push_back({nextId_, std::move(h)});
        return nextId_++;
    }
    void removeListener(int id) {
        for (auto& e : handlers_)
            if (e.id == id) e.fn = nullptr;
        pruneLater_ = true;
    }
    void removeAllListeners() {
        for (auto& e : handlers_)
            e.fn = nullptr;
        pruneLater_ = true;
    }
    [[nodiscard]] std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& e : handlers_)
            if (e.fn) ++n;
        return n;
    }
    void invoke(Args... args) {
        if (pruneLater_ && depth_ == 0) {
            std::erase_if(handlers_, [](const Entry& e) { return !e.fn; });
            pruneLater_ = false;
        }
        ++depth_;
        const std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!handlers_[i].fn) continue;
            Handler copy = handlers_[i].fn;  // the handler may remove itself
            copy(args...);
        }
        --depth_;
    }

  private:
    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
    int depth_ = 0;
    bool pruneLater_ = false;
};

}  // namespace engine
