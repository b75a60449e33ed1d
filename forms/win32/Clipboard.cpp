#include "forms/win32/Clipboard.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "forms/core/Exception.h"

namespace forms {
namespace {

class ClipboardScope {
 public:
  explicit ClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~ClipboardScope() {
    if (open_) CloseClipboard();
  }
  ClipboardScope(const ClipboardScope&) = delete;
  ClipboardScope& operator=(const ClipboardScope&) = delete;
  bool Open() const { return open_; }

 private:
  bool open_;
};

// Global memory the clipboard takes over once SetClipboardData succeeds; freed otherwise.
class ClipboardMemory {
 public:
  explicit ClipboardMemory(std::size_t bytes) : memory_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
  ~ClipboardMemory() {
    if (memory_) GlobalFree(memory_);
  }
  ClipboardMemory(const ClipboardMemory&) = delete;
  ClipboardMemory& operator=(const ClipboardMemory&) = delete;
  HGLOBAL Get() const { return memory_; }
  HGLOBAL Release() {
    HGLOBAL memory = memory_;
    memory_ = nullptr;
    return memory;
  }

 private:
  HGLOBAL memory_;
};

// Empties the clipboard and puts `memory` on it as `format`; the clipboard stays open for more
// formats while `clipboard` lives.
void Place(ClipboardScope& clipboard, UINT format, ClipboardMemory& memory, const char* failure) {
  if (!clipboard.Open() || !EmptyClipboard() || !SetClipboardData(format, memory.Get())) {
    throw Exception(failure);
  }
  memory.Release();
}

}  // namespace

void CopyTextToClipboard(HWND owner, std::string_view utf8) {
  CopyTextToClipboard(owner, std::vector<std::string_view>{utf8});
}

void CopyTextToClipboard(HWND owner, const std::vector<std::string_view>& utf8) {
  const char kInUse[] = "Cannot copy to the clipboard: another program holds it open";
  const char kNoRoom[] = "Cannot copy to the clipboard: out of memory";
  std::size_t bytes = 0;
  for (std::string_view part : utf8) {
    if (part.size() >= static_cast<std::size_t>(INT_MAX)) throw Exception(kNoRoom);
    bytes += part.size();
  }
  // UTF-16 takes no more units than UTF-8 takes bytes: each part is converted in one pass
  // straight into memory of that size after the one before, and the terminating zero ends the
  // text where it ends.
  ClipboardMemory memory((bytes + 1) * sizeof(wchar_t));
  if (!memory.Get()) throw Exception(kNoRoom);
  auto* target = static_cast<wchar_t*>(GlobalLock(memory.Get()));
  if (!target) throw Exception(kNoRoom);
  std::size_t units = 0;
  for (std::string_view part : utf8) {
    if (part.empty()) continue;
    const int length = static_cast<int>(part.size());
    const int written =
        MultiByteToWideChar(CP_UTF8, 0, part.data(), length, target + units, length);
    if (written == 0) {
      GlobalUnlock(memory.Get());
      throw Exception(kNoRoom);
    }
    units += static_cast<std::size_t>(written);
  }
  target[units] = L'\0';
  GlobalUnlock(memory.Get());
  ClipboardScope clipboard(owner);
  Place(clipboard, CF_UNICODETEXT, memory, kInUse);
}

void CopyToClipboard(HWND owner, const TDibSection& picture, TEnhMetafile vectors) {
  const BITMAPINFOHEADER& header = picture.Header();
  const std::size_t size = sizeof header + picture.BitsSize();
  ClipboardMemory memory(size);
  if (!memory.Get()) throw Exception("Not enough memory to copy the chart to the clipboard");
  if (auto* target = static_cast<std::uint8_t*>(GlobalLock(memory.Get()))) {
    std::memcpy(target, &header, sizeof header);
    std::memcpy(target + sizeof header, picture.Bits(), picture.BitsSize());
    GlobalUnlock(memory.Get());
  }
  ClipboardScope clipboard(owner);
  Place(clipboard, CF_DIB, memory,
        "Cannot copy the chart to the clipboard: it is in use by another program");
  // The bitmap is there whatever becomes of the vectors; the clipboard owns them once it took
  // them.
  if (vectors.Get() && SetClipboardData(CF_ENHMETAFILE, vectors.Get())) vectors.Release();
}

}  // namespace forms
