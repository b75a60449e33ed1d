// Enhanced metafiles: a GDI drawing recorded as vectors (lines, text), for the clipboard's
// CF_ENHMETAFILE and EMF files.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

namespace forms {

// An enhanced metafile handle, deleted with the object unless released.
class TEnhMetafile {
 public:
  TEnhMetafile() = default;
  explicit TEnhMetafile(HENHMETAFILE handle) : handle_(handle) {}
  ~TEnhMetafile() {
    if (handle_) DeleteEnhMetaFile(handle_);
  }
  TEnhMetafile(TEnhMetafile&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  TEnhMetafile& operator=(TEnhMetafile&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  TEnhMetafile(const TEnhMetafile&) = delete;
  TEnhMetafile& operator=(const TEnhMetafile&) = delete;

  HENHMETAFILE Get() const { return handle_; }
  HENHMETAFILE Release() { return std::exchange(handle_, nullptr); }

 private:
  HENHMETAFILE handle_ = nullptr;
};

// A metafile DC in memory whose picture frame is `width` x `height` pixels of the screen, so
// that played back into a rectangle of that many pixels each recorded pixel lands on its own.
class TMetafileCanvas {
 public:
  // Throws ERangeError for a non-positive size, Exception when GDI cannot make the DC.
  TMetafileCanvas(int width, int height, const std::string& description);
  ~TMetafileCanvas();
  TMetafileCanvas(const TMetafileCanvas&) = delete;
  TMetafileCanvas& operator=(const TMetafileCanvas&) = delete;

  HDC Canvas() const { return dc_; }
  // Ends the recording; the canvas draws nothing afterwards.
  TEnhMetafile Close();

 private:
  HDC dc_ = nullptr;
};

// The metafile as an EMF file, by the complete-file-or-none rule of WriteWholeFile.
void SaveEmfFile(const TEnhMetafile& metafile, const std::string& fileName);

}  // namespace forms
