// The Windows types that the class library's host-facing headers name, declared as the MinGW-w64
// <windows.h> declares them (STRICT handles), so that a file that includes a form or a control
// need not read the whole of <windows.h>. A file that includes both gets the same declarations
// twice, which C++ allows; a mismatch would not compile (Control.cpp includes both).
#pragma once

using UINT = unsigned int;
using WORD = unsigned short;
using DWORD = unsigned long;
#ifdef _WIN64
using WPARAM = unsigned long long;
using LPARAM = long long;
using LRESULT = long long;
#else
using WPARAM = unsigned int;
using LPARAM = long;
using LRESULT = long;
#endif

struct HWND__;
struct HMENU__;
struct HDC__;
struct HBRUSH__;
struct HINSTANCE__;
using HWND = HWND__*;
using HMENU = HMENU__*;
using HDC = HDC__*;
using HBRUSH = HBRUSH__*;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;

struct tagMSG;
struct tagRECT;
struct tagPOINT;
struct tagNMHDR;
using MSG = tagMSG;
using RECT = tagRECT;
using POINT = tagPOINT;
using NMHDR = tagNMHDR;

using WNDPROC = LRESULT(__stdcall*)(HWND, UINT, WPARAM, LPARAM);
