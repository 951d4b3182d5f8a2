#pragma once

#include <cassert>
#include <functional>
#include <utility>
#include <variant>

#include "services/backend/backend_error.h"

namespace services {

// The value type of calls that return nothing but success.
struct Done {};

// Either the reply of a call or the reason it failed.
template <class T>
class BackendResult {
  public:
    BackendResult(T value) : state_(std::move(value)) {}
    BackendResult(BackendError error) : state_(std::move(error)) {}

    [[nodiscard]] bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    [[nodiscard]] const T& value() const& {
        assert(ok() && "BackendResult::value() on a failed result");
        return std::get<0>(state_);
    }
    [[nodiscard]] T& value() & {
        assert(ok() && "BackendResult::value() on a failed result");
        return std::get<0>(state_);
    }
    [[nodiscard]] const BackendError& error() const& {
        assert(!ok() && "BackendResult::error() on a successful result");
        return std::get<1>(state_);
    }

  private:
    std::variant<T, BackendError> state_;
};

// Every asynchronous call reports through one of these, always on the main thread.
template <class T>
using BackendCallback = std::function<void(BackendResult<T>)>;

using DoneCallback = BackendCallback<Done>;

}  // namespace services
