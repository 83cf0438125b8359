#pragma once
// Line files shared by the exchange file and the store file: LF ends a line,
// every CR is dropped, lines are written with CR LF, nothing else is special.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/shift_jis_text.h"
#include "files/read_limit.h"
#include "platform/file_system.h"

namespace files {

using core::Text;

class TextLineReader {
public:
    // Opens for reading; IsOpen() tells whether that worked.
    explicit TextLineReader(const platform::NativePath& path, ReadLimit limit = {});
    bool IsOpen() const { return file_.IsOpen(); }
    // Next line into `line`. Past the end it yields an empty line and true.
    // False only when reading failed, memory running out for the line
    // included; the reader then stays failed.
    [[nodiscard]] bool ReadLine(Text& line);
    // Appends up to `maxLines` further lines to `out` as ReadLine gives them,
    // each followed by an LF, in one pass over the bytes. Returns how many
    // lines there were, or -1 when reading failed (as ReadLine).
    [[nodiscard]] std::int64_t CopyLines(std::int64_t maxLines, Text& out);
    bool AtEnd() const;  // no bytes left (meaningful after a ReadLine)
    // What the bytes read so far held: any, a CR LF line end, a NUL byte.
    bool SawBytes() const { return sawBytes_; }
    bool SawCrLf() const { return sawCrLf_; }
    bool SawNul() const { return sawNul_; }
    // Closing a file that was only read cannot lose anything.
    void Close() { static_cast<void>(file_.Close()); }

private:
    bool Fill();
    void NoteKinds(const char* bytes, std::size_t size);
    bool ReadLineGrowing(Text& line);
    platform::File file_;
    ReadLimit limit_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool endOfFile_ = false;
    bool failed_ = false;
    bool sawBytes_ = false;
    bool sawCrLf_ = false;
    bool sawNul_ = false;
    bool lastWasCr_ = false;
};

class TextLineWriter {
public:
    // Creates or empties the file; IsOpen() tells whether that worked.
    explicit TextLineWriter(const platform::NativePath& path);
    // Writes into a file opened elsewhere (a temporary one).
    explicit TextLineWriter(platform::File file);
    bool IsOpen() const { return file_.IsOpen(); }
    void WriteLine(std::string_view text);
    void WriteLine(std::int32_t value);
    // Lines each followed by an LF (as CopyLines gives them), each written
    // as a line: the LF becomes CR LF.
    void WriteLines(std::string_view lines);
    // Flushes and closes; true only when every write and the close succeeded.
    [[nodiscard]] bool Finish();

private:
    bool Flush();
    platform::File file_;
    std::vector<char> buffer_;
    bool failed_ = false;
};

Text IntToText(std::int32_t value);

}  // namespace files
