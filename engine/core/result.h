#pragma once

#include <cassert>
#include <utility>
#include <variant>

namespace engine {

// A value or the reason there is none (std::expected is C++23). E says why: the JSON reader's
// error, a backend call's error, ... T and E must be different types.
template <class T, class E>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    [[nodiscard]] T& value() & {
        assert(ok() && "value() of a failed Result");
        return std::get<0>(state_);
    }
    [[nodiscard]] const T& value() const& {
        assert(ok() && "value() of a failed Result");
        return std::get<0>(state_);
    }
    [[nodiscard]] T&& value() && {
        assert(ok() && "value() of a failed Result");
        return std::get<0>(std::move(state_));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    [[nodiscard]] const E& error() const {
        assert(!ok() && "error() of a successful Result");
        return std::get<1>(state_);
    }

  private:
    std::variant<T, E> state_;
};

// Success with nothing to carry, or the reason of the failure.
template <class E>
class [[nodiscard]] Result<void, E> {
  public:
    Result() = default;
    Result(E error) : error_(std::move(error)), ok_(false) {}

    [[nodiscard]] bool ok() const noexcept { return ok_; }
    explicit operator bool() const noexcept { return ok_; }
    [[nodiscard]] const E& error() const {
        assert(!ok_ && "error() of a successful Result");
        return error_;
    }

  private:
    E error_{};
    bool ok_ = true;
};

}  // namespace engine
