// Files as the export tests prepare and read them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The whole file; empty when it cannot be opened.
std::vector<std::uint8_t> ReadFileBytes(const std::wstring& path);
// Creates or replaces the file with `content` (a GoogleTest failure names the file otherwise).
void WriteFileBytes(const std::wstring& path, const std::string& content);
// Names as the file system keeps them (exact case), without "." and "..".
std::set<std::wstring> FilesIn(const std::wstring& folder);
// A new folder "<prefix>-<process id>" in the temporary folder (its path; it may exist already).
std::wstring MakeTempFolder(const std::wstring& prefix);
// Removes the folder with everything in it.
void RemoveTree(const std::wstring& folder);
