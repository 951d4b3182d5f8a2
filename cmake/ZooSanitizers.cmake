# Sanitizer builds, for the soak runs (scripts/soak.sh) and hunting memory faults:
#   cmake -S . -B build-asan -DZOO_SANITIZE=address
# builds every target with the address sanitizer (leak checking included) and the
# undefined-behaviour sanitizer, frames kept for readable stacks. Undefined behaviour stops the
# program like a memory error does, so a test or soak run cannot pass over a report whatever
# UBSAN_OPTIONS says. Empty, the default, adds nothing. ZOO_ASAN=ON is the older spelling of
# ZOO_SANITIZE=address.
set(ZOO_SANITIZE "" CACHE STRING "Sanitizers to build with: empty (none) or 'address'")
set_property(CACHE ZOO_SANITIZE PROPERTY STRINGS "" address)
option(ZOO_ASAN "Same as ZOO_SANITIZE=address" OFF)

set(zoo_sanitize "${ZOO_SANITIZE}")
if(ZOO_ASAN)
  set(zoo_sanitize address)
endif()

if(zoo_sanitize STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(NOT zoo_sanitize STREQUAL "")
  message(FATAL_ERROR "ZOO_SANITIZE: unknown value '${zoo_sanitize}' (use 'address' or nothing)")
endif()
