#include "files/text_lines.h"

#include <charconv>
#include <cstring>

namespace {

// Big reads keep a store of tens of thousands of lines to a few system calls.
constexpr std::size_t ChunkSize = 64 * 1024;

void AppendWithoutCr(Text& line, const char* begin, const char* end) {
    while (begin < end) {
        const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', static_cast<std::size_t>(end - begin)));
        const char* stop = cr ? cr : end;
        line.append(begin, stop);
        begin = cr ? cr + 1 : end;
    }
}

}  // namespace

TextLineReader::TextLineReader(const platform::NativePath& path)
    : file_(platform::File::OpenForReading(path)), buffer_(file_.IsOpen() ? ChunkSize : 0) {}

bool TextLineReader::Fill() {
    const std::int64_t count = file_.Read(buffer_.data(), buffer_.size());
    position_ = 0;
    filled_ = 0;
    if (count < 0) {
        failed_ = true;
        return false;
    }
    if (count == 0) endOfFile_ = true;
    filled_ = static_cast<std::size_t>(count);
    return true;
}

bool TextLineReader::ReadLine(Text& line) {
    line.clear();
    if (failed_ || !file_.IsOpen()) return false;
    for (;;) {
        if (position_ == filled_) {
            if (endOfFile_) return true;  // the last line needs no LF; past it, empty lines
            if (!Fill()) return false;
            continue;
        }
        const char* begin = buffer_.data() + position_;
        const char* end = buffer_.data() + filled_;
        const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        AppendWithoutCr(line, begin, lf ? lf : end);
        position_ = lf ? static_cast<std::size_t>(lf - buffer_.data()) + 1 : filled_;
        if (lf) break;
    }
    // Look ahead so that AtEnd() tells at once whether another line follows;
    // a failure here belongs to the next ReadLine.
    if (position_ == filled_ && !endOfFile_) Fill();
    return true;
}

bool TextLineReader::AtEnd() const { return position_ == filled_ && endOfFile_; }

TextLineWriter::TextLineWriter(const platform::NativePath& path) : file_(platform::File::CreateForWriting(path)) {
    if (file_.IsOpen()) buffer_.reserve(ChunkSize + 256);
}

bool TextLineWriter::Flush() {
    if (!buffer_.empty() && !failed_) failed_ = !file_.Write(buffer_.data(), buffer_.size());
    buffer_.clear();
    return !failed_;
}

void TextLineWriter::WriteLine(std::string_view text) {
    if (!file_.IsOpen() || failed_) return;
    buffer_.insert(buffer_.end(), text.begin(), text.end());
    buffer_.push_back('\r');
    buffer_.push_back('\n');
    if (buffer_.size() >= ChunkSize) Flush();
}

void TextLineWriter::WriteLine(std::int32_t value) { WriteLine(IntToText(value)); }

bool TextLineWriter::Finish() {
    if (!file_.IsOpen()) return false;
    const bool written = Flush();
    const bool closed = file_.Close();
    return written && closed;
}

Text IntToText(std::int32_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return Text(digits, result.ptr);
}
