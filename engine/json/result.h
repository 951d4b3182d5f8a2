#pragma once

#include <cassert>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <variant>

namespace engine::json {

// Why reading failed. `position` is the 0-based byte offset in the text where reading stopped,
// or kNoPosition when the failure is not tied to one byte.
struct Error {
    static constexpr std::size_t kNoPosition = std::numeric_limits<std::size_t>::max();

    std::string message;
    std::size_t position = kNoPosition;
};

// A value or the reason there is none (std::expected is C++23).
template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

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

    [[nodiscard]] const Error& error() const {
        assert(!ok() && "error() of a successful Result");
        return std::get<1>(state_);
    }

  private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), ok_(false) {}

    [[nodiscard]] bool ok() const noexcept { return ok_; }
    explicit operator bool() const noexcept { return ok_; }
    [[nodiscard]] const Error& error() const {
        assert(!ok_ && "error() of a successful Result");
        return error_;
    }

  private:
    Error error_;
    bool ok_ = true;
};

}  // namespace engine::json
