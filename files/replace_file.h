#pragma once
// A file of the user's replaced with new bytes: through a temporary file
// beside it and one rename, so that the old or the new file is there whole at
// every moment; in place where a rename would cut what the file is.
#include <functional>
#include <vector>

#include "platform/file_system.h"

namespace files {

// Writes the new bytes into the open `file` and closes it; false when a write
// or the close failed.
using ContentWriter = std::function<bool(platform::File file)>;

// The names a temporary file beside `path` may have, in the order a save
// tries them: "Orlo9.dat.tmp", then "Orlo9.dat.tmp2" to "Orlo9.dat.tmp9".
std::vector<platform::NativePath> TemporaryNamesOf(const platform::NativePath& path);

// Replaces the file at `path` (or makes it) with what `write` writes:
// - through a symbolic link, the file it leads to is replaced and the link
//   stays;
// - a file that cannot be replaced now (read-only, held by another program,
//   a folder) is left as it is, and nothing is made;
// - the temporary file is made new under the first of the temporary names
//   that nothing has, never over an existing file, and renamed over the file
//   once whole; a failure removes it and leaves the file as it was;
// - a file with more than one name (hard links), or one in a folder where
//   no temporary file can be made (the right to write the file but not to
//   make files), is written in place, as the only way to keep the other
//   names or to save at all.
// True when the file holds the new bytes.
[[nodiscard]] bool ReplaceFileContent(const platform::NativePath& path, const ContentWriter& write);

}  // namespace files
