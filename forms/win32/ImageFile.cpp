/*
 * Turns a finished TDibSection into a BMP file, a PNG file or clipboard data. BMP and the
 * clipboard take the section's bottom-up 32-bit rows as they lie in memory, while PNG goes through
 * the Windows Imaging Component, which gets them reversed and cut to 24 bits. Both file formats
 * are complete in memory before WriteWholeFile is called. Failures inside the encoder travel as a
 * private exception type and leave as the library's Exception.
 */
#include "forms/win32/ImageFile.h"

#include <objbase.h>
#include <wincodec.h>

#include <cstring>
#include <vector>

#include "forms/core/BmpFile.h"
#include "forms/core/Exception.h"
#include "forms/win32/WholeFile.h"

namespace forms {
namespace {

// Owns one COM reference and releases it at scope end. Out() exposes the raw slot without
// releasing what it holds, so it is to be passed only while the pointer is still null.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  Interface* operator->() const { return p_; }
  Interface* Get() const { return p_; }
  Interface** Out() { return &p_; }

 private:
  Interface* p_ = nullptr;
};

// COM for the scope on this thread, unless the thread has it already in another model.
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    // S_FALSE, COM already initialised in this model, counts as success and must be balanced too.
    // A thread in the other model yields a failure code, and uninitialising then would undo
    // someone else's call.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

// Carries no detail: SavePngFile catches it and builds the message, since only there is the file
// name known.
class EncodeFailure {};

void Check(HRESULT result) {
  if (FAILED(result)) throw EncodeFailure{};
}

// The picture as a PNG file in memory.
std::vector<std::uint8_t> EncodePng(const TDibSection& picture) {
  // Declared first so that it is destroyed last: the interfaces below must be released before COM
  // is uninitialised.
  ComScope com;
  ComPtr<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out())));
  ComPtr<IStream> stream;
  Check(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()));
  ComPtr<IWICBitmapEncoder> encoder;
  Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out()));
  Check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache));
  ComPtr<IWICBitmapFrameEncode> frame;
  Check(encoder->CreateNewFrame(frame.Out(), nullptr));
  Check(frame->Initialize(nullptr));
  const UINT width = static_cast<UINT>(picture.Width());
  const UINT height = static_cast<UINT>(picture.Height());
  Check(frame->SetSize(width, height));
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  Check(frame->SetPixelFormat(&format));
  // SetPixelFormat writes back the format the encoder settled on; the loop below produces only
  // this one.
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) throw EncodeFailure{};

  // The encoder takes rows from the top; the section keeps them from the bottom.
  const std::uint8_t* bits = picture.Bits();
  // Rounded up to a multiple of 4: a width of 5 gives 15 bytes of pixels and a stride of 16.
  const UINT stride = (width * 3 + 3) / 4 * 4;
  std::vector<BYTE> row(stride);
  for (UINT y = 0; y < height; ++y) {
    // With height 3, y = 0 reads stored row 2, the top of the picture. Three of each pixel's four
    // bytes are copied, dropping the unused fourth.
    const std::uint8_t* source = bits + static_cast<std::size_t>(height - 1 - y) * width * 4;
    for (UINT x = 0; x < width; ++x) std::memcpy(&row[x * 3], source + x * 4, 3);
    Check(frame->WritePixels(1, stride, stride, row.data()));
  }
  Check(frame->Commit());
  Check(encoder->Commit());

  HGLOBAL memory = nullptr;
  Check(GetHGlobalFromStream(stream.Get(), &memory));
  STATSTG stat{};
  Check(stream->Stat(&stat, STATFLAG_NONAME));
  // The length comes from the stream because the memory block behind it may be larger than the
  // data written.
  const std::size_t size = static_cast<std::size_t>(stat.cbSize.QuadPart);
  const void* data = GlobalLock(memory);
  if (!data) throw EncodeFailure{};
  // Copied out because the stream frees its block when released.
  std::vector<std::uint8_t> file(static_cast<const std::uint8_t*>(data),
                                 static_cast<const std::uint8_t*>(data) + size);
  GlobalUnlock(memory);
  return file;
}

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

}  // namespace

void SaveBmpFile(const TDibSection& picture, const std::string& fileName) {
  const auto headers = BmpHeaders(picture.Width(), picture.Height(), 32);
  WriteWholeFile(fileName,
                 {{headers.data(), headers.size()}, {picture.Bits(), picture.BitsSize()}});
}

void SavePngFile(const TDibSection& picture, const std::string& fileName) {
  std::vector<std::uint8_t> file;
  try {
    file = EncodePng(picture);
  } catch (const EncodeFailure&) {
    // Thrown before the file is touched, so a failed encoding leaves an existing file of that name
    // as it was.
    throw Exception("Cannot write file " + fileName + ": the picture cannot be encoded as PNG");
  }
  WriteWholeFile(fileName, {{file.data(), file.size()}});
}

void CopyToClipboard(HWND owner, const TDibSection& picture, TEnhMetafile vectors) {
  const BITMAPINFOHEADER& header = picture.Header();
  const std::size_t size = sizeof header + picture.BitsSize();
  // The clipboard requires movable memory. CF_DIB is the header directly followed by the pixels,
  // as 32-bit BI_RGB has no colour table.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) throw Exception("Not enough memory to copy the chart to the clipboard");
  if (auto* target = static_cast<std::uint8_t*>(GlobalLock(memory))) {
    std::memcpy(target, &header, sizeof header);
    std::memcpy(target + sizeof header, picture.Bits(), picture.BitsSize());
    GlobalUnlock(memory);
  }
  ClipboardScope clipboard(owner);
  // SetClipboardData comes last, so on every failure here the block is still ours to free; after
  // success it belongs to the system.
  if (!clipboard.Open() || !EmptyClipboard() || !SetClipboardData(CF_DIB, memory)) {
    GlobalFree(memory);
    throw Exception("Cannot copy the chart to the clipboard: it is in use by another program");
  }
  // The bitmap is there whatever becomes of the vectors; the clipboard owns them once it took
  // them.
  if (vectors.Get() && SetClipboardData(CF_ENHMETAFILE, vectors.Get())) vectors.Release();
}

}  // namespace forms
