// Writing a file so that it is either complete or not there: a failed write never destroys the
// file it was to replace.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

namespace forms {

// A run of bytes to write; the blocks of one file are written in order.
struct ByteBlock {
  const void* Data = nullptr;
  std::size_t Size = 0;
};

// Writes the blocks to a new file beside `fileName` and puts it in that file's place once it is
// complete, replacing any file of that name. On any failure the partial file is removed and an
// existing file of that name is left as it was. Raises EFCreateError "Cannot create file <name>"
// where the file cannot be created or put in place (no folder, a bad name, a file held open, a
// folder of that name), and Exception "Cannot write file <name>..." where writing fails.
void WriteWholeFile(const std::string& fileName, std::initializer_list<ByteBlock> blocks);

}  // namespace forms
