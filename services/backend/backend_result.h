#pragma once

#include <functional>

#include "engine/core/result.h"
#include "services/backend/backend_error.h"

namespace services {

// The value type of calls that return nothing but success.
struct Done {};

// Either the reply of a call or the reason it failed.
template <class T>
using BackendResult = engine::Result<T, BackendError>;

// Every asynchronous call reports through one of these, always on the main thread.
template <class T>
using BackendCallback = std::function<void(BackendResult<T>)>;

using DoneCallback = BackendCallback<Done>;

}  // namespace services
