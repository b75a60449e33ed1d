// A host whose main form is no MDI frame gets the class library's error, and nothing is left
// behind.
#include <windows.h>

#include <gtest/gtest.h>

#include "forms/core/Exception.h"
#include "forms/win32/Application.h"
#include "forms/win32/Form.h"
#include "lodrav/lodrav.h"

namespace {

struct Exports {
  HMODULE module = LoadLibraryW(L"lodravdll.dll");
  ShowMDIChildFormFunction show = reinterpret_cast<ShowMDIChildFormFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "_ShowMDIChildForm")));
  TChild** child = reinterpret_cast<TChild**>(GetProcAddress(module, "_Child"));
  ~Exports() { FreeLibrary(module); }
};

void ExpectNoMdiFormsError(Exports& lib) {
  try {
    lib.show(forms::Application);
    ADD_FAILURE() << "ShowMDIChildForm did not raise";
  } catch (const forms::EInvalidOperation& error) {
    EXPECT_EQ(error.Message(), "Cannot create form. No MDI forms are currently active");
  }
  EXPECT_EQ(*lib.child, nullptr);
  // The half-built window was freed: the application owns no window of the library.
  for (int i = 0; i < forms::Application->ComponentCount(); ++i)
    EXPECT_NE(forms::Application->Components(i)->Name(), "Child");
}

}  // namespace

TEST(NoMdiFrame, WithoutAMainFormTheHostGetsTheError) {
  ASSERT_EQ(forms::Application->MainForm(), nullptr);
  Exports lib;
  ASSERT_NE(lib.module, nullptr);
  ExpectNoMdiFormsError(lib);
}

TEST(NoMdiFrame, WithAPlainMainFormTheHostGetsTheError) {
  forms::TForm* plain = forms::Application->CreateForm<forms::TForm>();
  plain->SetCaption("Plain host");
  plain->SetBounds(0, 0, 400, 300);
  plain->Show();
  Exports lib;
  ASSERT_NE(lib.module, nullptr);
  ExpectNoMdiFormsError(lib);
  // Still nothing on a second try: the error does not depend on the adoption.
  ExpectNoMdiFormsError(lib);
  delete plain;
}
