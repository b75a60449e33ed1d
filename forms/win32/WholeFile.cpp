#include "forms/win32/WholeFile.h"

#include <windows.h>

#include "forms/core/Exception.h"
#include "forms/win32/Text.h"

namespace forms {
namespace {

// WriteFile takes at most a DWORD; larger blocks go in pieces of this size.
constexpr std::size_t kLargestWrite = 1u << 30;

class ScopedFileHandle {
 public:
  explicit ScopedFileHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedFileHandle() { Close(); }
  ScopedFileHandle(const ScopedFileHandle&) = delete;
  ScopedFileHandle& operator=(const ScopedFileHandle&) = delete;

  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Close() {
    if (!Valid()) return true;
    const bool closed = CloseHandle(handle_) != FALSE;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// The folder part of a path with its separator ("" for a bare name).
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash != std::wstring::npos) return path.substr(0, slash + 1);
  if (path.size() >= 2 && path[1] == L':') return path.substr(0, 2);
  return L"";
}

// A new, empty file in `folder` that no one else uses; its name goes to `name`.
HANDLE CreatePartialFile(const std::wstring& folder, std::wstring& name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    wchar_t unique[64];
    wsprintfW(unique, L"~lodrav-%lx-%x.part", GetCurrentProcessId(), ++counter);
    name = folder + unique;
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

[[noreturn]] void WriteFailed(const std::string& fileName, DWORD error) {
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
    throw Exception("Cannot write file " + fileName + ": the disk is full");
  throw Exception("Cannot write file " + fileName);
}

// A folder of that name or a read-only file cannot be replaced; finding out before writing keeps
// the user from waiting for a write that is lost. A file held open without sharing is found by
// the replacing move itself (a trial open here costs a tenth of writing the picture under Wine).
bool TargetReplaceable(const std::wstring& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  return !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
}

}  // namespace

void WriteWholeFile(const std::string& fileName, std::initializer_list<ByteBlock> blocks) {
  const std::wstring target = Widen(fileName);
  if (target.empty() || !TargetReplaceable(target))
    throw EFCreateError("Cannot create file " + fileName);
  std::wstring partialName;
  ScopedFileHandle partial(CreatePartialFile(FolderOf(target), partialName));
  if (!partial.Valid()) throw EFCreateError("Cannot create file " + fileName);

  DWORD error = ERROR_SUCCESS;
  for (const ByteBlock& block : blocks) {
    const char* at = static_cast<const char*>(block.Data);
    std::size_t left = block.Size;
    while (left > 0 && error == ERROR_SUCCESS) {
      const DWORD chunk = static_cast<DWORD>(left < kLargestWrite ? left : kLargestWrite);
      DWORD written = 0;
      if (!WriteFile(partial.Get(), at, chunk, &written, nullptr))
        error = GetLastError();
      else if (written != chunk)
        error = ERROR_DISK_FULL;  // a short write without an error is a full disk
      at += written;
      left -= written;
    }
    if (error != ERROR_SUCCESS) break;
  }
  // No FlushFileBuffers: a full disk is reported by the writes themselves (or by the close), and
  // forcing the data out costs as much as drawing and writing the whole picture (Wine: fsync).
  if (!partial.Close() && error == ERROR_SUCCESS) error = GetLastError();
  if (error != ERROR_SUCCESS) {
    DeleteFileW(partialName.c_str());
    WriteFailed(fileName, error);
  }
  if (!MoveFileExW(partialName.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(partialName.c_str());
    throw EFCreateError("Cannot create file " + fileName);
  }
}

}  // namespace forms
