#pragma once
// Line files shared by the exchange file and the store file: LF ends a line,
// every CR is dropped, lines are written with CR LF, nothing else is special.
#include <cstdint>
#include <vector>

#include "core/my_func.h"
#include "platform/file_system.h"

class TextLineReader {
public:
    // Opens for reading; IsOpen() tells whether that worked.
    explicit TextLineReader(const platform::NativePath& path);
    bool IsOpen() const { return file_.IsOpen(); }
    // Next line into `line`. Past the end it yields an empty line and true.
    // False only when reading failed; the reader then stays failed.
    bool ReadLine(Text& line);
    bool AtEnd() const;  // no bytes left (meaningful after a ReadLine)
    void Close() { file_.Close(); }

private:
    bool Fill();
    platform::File file_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool endOfFile_ = false;
    bool failed_ = false;
};

class TextLineWriter {
public:
    // Creates or empties the file; IsOpen() tells whether that worked.
    explicit TextLineWriter(const platform::NativePath& path);
    bool IsOpen() const { return file_.IsOpen(); }
    void WriteLine(std::string_view text);
    void WriteLine(std::int32_t value);
    // Flushes and closes; true only when every write and the close succeeded.
    bool Finish();

private:
    bool Flush();
    platform::File file_;
    std::vector<char> buffer_;
    bool failed_ = false;
};

Text IntToText(std::int32_t value);
