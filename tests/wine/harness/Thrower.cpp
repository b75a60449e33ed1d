/*
 * Raises an exception that has to unwind across the module boundary into its caller.
 */
#include "tests/wine/harness/Thrower.h"

#include <stdexcept>

namespace harness {

void ThrowRuntimeError(const std::string& message) { throw std::runtime_error(message); }

}  // namespace harness
