// The DLL's export table as a host's loader sees it: exactly three undecorated names, Child as
// data, and a version resource.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The name as the image stores it, with its address relative to the module base, so that it can be
// compared directly with the section headers.
struct Export {
  std::string name;
  DWORD rva;
};

// Walks the headers of the mapped image. A handle from LoadLibraryW is the module's base address,
// so every relative address in the headers becomes a pointer by adding it to base.
std::vector<Export> ExportsOf(HMODULE module) {
  auto* base = reinterpret_cast<const BYTE*>(module);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  auto* table = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  auto* names = reinterpret_cast<const DWORD*>(base + table->AddressOfNames);
  auto* ordinals = reinterpret_cast<const WORD*>(base + table->AddressOfNameOrdinals);
  auto* functions = reinterpret_cast<const DWORD*>(base + table->AddressOfFunctions);
  std::vector<Export> out;
  // Names and ordinals run in parallel, but functions is indexed by the ordinal entry and not by
  // i: if ordinals[0] is 2, the first name's address is functions[2].
  for (DWORD i = 0; i < table->NumberOfNames; ++i)
    out.push_back({reinterpret_cast<const char*>(base + names[i]), functions[ordinals[i]]});
  EXPECT_EQ(table->NumberOfFunctions, table->NumberOfNames) << "exports without names";
  return out;
}

bool InExecutableSection(HMODULE module, DWORD rva) {
  auto* base = reinterpret_cast<const BYTE*>(module);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  // A section covers a half-open range: one at 0x1000 with size 0x200 holds 0x1000 to 0x11FF, and
  // 0x1200 is outside it.
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section)
    if (rva >= section->VirtualAddress && rva < section->VirtualAddress + section->Misc.VirtualSize)
      return section->Characteristics & IMAGE_SCN_MEM_EXECUTE;
  ADD_FAILURE() << "rva " << rva << " is in no section";
  return false;
}

}  // namespace

TEST(ExportTable, HoldsExactlyTheThreeNamesWithChildAsData) {
  HMODULE module = LoadLibraryW(L"lodravdll.dll");
  ASSERT_NE(module, nullptr);
  std::vector<Export> exports = ExportsOf(module);
  std::vector<std::string> names;
  for (const Export& e : exports) names.push_back(e.name);
  // This compares the order too. The PE format keeps export names sorted, so the table order is
  // predictable.
  EXPECT_EQ(names, (std::vector<std::string>{"_Child", "_Rysuj", "_ShowMDIChildForm"}));
  for (const Export& e : exports) {
    bool code = InExecutableSection(module, e.rva);
    EXPECT_EQ(code, e.name != "_Child") << e.name;
  }
  // The data export holds a null pointer until a window is made.
  auto** child = reinterpret_cast<void**>(GetProcAddress(module, "_Child"));
  // GetProcAddress yields the address of the exported variable itself, so one dereference reads
  // it; that must happen before FreeLibrary unmaps it.
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(*child, nullptr);
  FreeLibrary(module);
}

TEST(ExportTable, TheLibraryCarriesAVersionResource) {
  wchar_t path[MAX_PATH];
  HMODULE module = LoadLibraryW(L"lodravdll.dll");
  ASSERT_NE(module, nullptr);
  // The path has to be taken while the module is loaded; the version functions then read the file
  // by that path.
  GetModuleFileNameW(module, path, MAX_PATH);
  FreeLibrary(module);
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(path, &handle);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> data(size);
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, data.data()));
  wchar_t* text = nullptr;
  UINT length = 0;
  // VerQueryValueW returns pointers into data, so the buffer must outlive text and fixed.
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\StringFileInfo\\041504B0\\OriginalFilename",
                             reinterpret_cast<void**>(&text), &length));
  EXPECT_EQ(std::wstring(text), L"lodravdll.dll");
  VS_FIXEDFILEINFO* fixed = nullptr;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_GE(HIWORD(fixed->dwFileVersionMS), 1);
}
