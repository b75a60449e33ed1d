// Work split into parts that run at the same time on threads of their own.
#pragma once

#include <cstddef>
#include <functional>

namespace forms {

// The processors this process may run on (at least 1).
std::size_t ProcessorCount();

// Runs work(k) for every k from 0 to count - 1, each on a thread of its own but the first, which
// the calling thread runs, and returns when all have finished. A part whose thread cannot be
// started runs on the calling thread. The first exception a part raised (in the order of k) is
// raised again here once all have finished. The parts must not touch windows: the calling thread
// handles no messages meanwhile.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace forms
