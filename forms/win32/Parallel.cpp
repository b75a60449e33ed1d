/*
 * Splits work by index over Win32 threads and waits for them all. Each part stores its own
 * exception, so none leaves a thread procedure.
 */
#include "forms/win32/Parallel.h"

#include <windows.h>

#include <exception>
#include <vector>

namespace forms {

namespace {

struct Part {
  const std::function<void(std::size_t)>* Work = nullptr;
  std::size_t Index = 0;
  std::exception_ptr Error;
  HANDLE Thread = nullptr;

  void Run() {
    try {
      (*Work)(Index);
    } catch (...) {
      Error = std::current_exception();
    }
  }
};

DWORD WINAPI RunPart(void* part) {
  static_cast<Part*>(part)->Run();
  return 0;
}

}  // namespace

std::size_t ProcessorCount() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  // Sized once and never grown, because each thread holds a pointer to its element.
  std::vector<Part> parts(count);
  for (std::size_t k = 0; k < count; ++k) {
    parts[k].Work = &work;
    parts[k].Index = k;
  }
  for (std::size_t k = 1; k < count; ++k)
    parts[k].Thread = CreateThread(nullptr, 0, RunPart, &parts[k], 0, nullptr);
  // Part 0 never gets a thread. It runs here, after the others were started, along with those
  // whose CreateThread returned null.
  for (std::size_t k = 0; k < count; ++k)
    if (!parts[k].Thread) parts[k].Run();
  for (Part& part : parts) {
    if (!part.Thread) continue;
    WaitForSingleObject(part.Thread, INFINITE);
    CloseHandle(part.Thread);
  }
  for (const Part& part : parts)
    if (part.Error) std::rethrow_exception(part.Error);
}

}  // namespace forms
