#include "files/text_lines.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <utility>

namespace files {

namespace {

// Big reads keep a store of tens of thousands of lines to a few system calls.
constexpr std::size_t ChunkSize = 64 * 1024;

// Past the limit a read fails as an allocation that cannot be had.
void Reserve(std::size_t size, ReadLimit limit) {
    if (size > limit.bytes) throw std::bad_alloc();
}

void AppendWithoutCr(Text& line, const char* begin, const char* end, ReadLimit limit) {
    while (begin < end) {
        const auto* cr =
            static_cast<const char*>(std::memchr(begin, '\r', static_cast<std::size_t>(end - begin)));
        const char* stop = cr ? cr : end;
        const auto size = line.size() + static_cast<std::size_t>(stop - begin);
        Reserve(size, limit);
        line.append(begin, stop);
        begin = stop;
        // A run of CRs (a file with CR-only line ends) goes in one step.
        while (begin < end && *begin == '\r') ++begin;
    }
}

}  // namespace

TextLineReader::TextLineReader(const platform::NativePath& path, ReadLimit limit)
    : file_(platform::File::OpenForReading(path)), limit_(limit), buffer_(file_.IsOpen() ? ChunkSize : 0) {}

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
    NoteKinds(buffer_.data(), filled_);
    return true;
}

// Once each is seen the bytes are no longer looked at for it, so that a
// store's read costs no more than a search through each chunk.
void TextLineReader::NoteKinds(const char* bytes, std::size_t size) {
    if (size == 0) return;
    sawBytes_ = true;
    if (!sawNul_) sawNul_ = std::memchr(bytes, '\0', size) != nullptr;
    if (!sawCrLf_) {
        if (lastWasCr_ && bytes[0] == '\n') sawCrLf_ = true;
        for (const char* at = bytes; !sawCrLf_;) {
            const auto* lf =
                static_cast<const char*>(std::memchr(at, '\n', size - static_cast<std::size_t>(at - bytes)));
            if (!lf) break;
            sawCrLf_ = lf > bytes && lf[-1] == '\r';
            at = lf + 1;
        }
    }
    lastWasCr_ = bytes[size - 1] == '\r';
}

bool TextLineReader::ReadLine(Text& line) {
    line.clear();
    if (failed_ || !file_.IsOpen()) return false;
    try {
        return ReadLineGrowing(line);
    } catch (const std::bad_alloc&) {
        // A line longer than memory allows (a 2 GB file without a line end)
        // is a failed read, nothing worse.
        line = Text();
        failed_ = true;
        return false;
    }
}

std::int64_t TextLineReader::CopyLines(std::int64_t maxLines, Text& out) {
    if (failed_ || !file_.IsOpen()) return -1;
    std::int64_t lines = 0;
    bool inLine = false;  // bytes of a line without its LF yet
    try {
        while (lines < maxLines) {
            if (position_ == filled_) {
                if (endOfFile_) break;
                if (!Fill()) return -1;
                continue;
            }
            const std::size_t available = filled_ - position_;
            const std::size_t start = out.size();
            Reserve(start + available, limit_);
            out.resize(start + available);
            char* to = out.data() + start;
            const char* from = buffer_.data() + position_;
            const char* const end = buffer_.data() + filled_;
            while (from < end && lines < maxLines) {
                const char c = *from++;
                if (c == '\n') {
                    *to++ = '\n';
                    ++lines;
                    inLine = false;
                } else {
                    inLine = true;
                    if (c != '\r') *to++ = c;
                }
            }
            position_ = static_cast<std::size_t>(from - buffer_.data());
            out.resize(static_cast<std::size_t>(to - out.data()));
        }
        // The last line needs no line end.
        if (inLine && lines < maxLines) {
            out += '\n';
            ++lines;
        }
    } catch (const std::bad_alloc&) {
        failed_ = true;
        return -1;
    }
    return lines;
}

bool TextLineReader::ReadLineGrowing(Text& line) {
    for (;;) {
        if (position_ == filled_) {
            if (endOfFile_) return true;  // the last line needs no LF; past it, empty lines
            if (!Fill()) return false;
            continue;
        }
        const char* begin = buffer_.data() + position_;
        const char* end = buffer_.data() + filled_;
        const auto* lf =
            static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        AppendWithoutCr(line, begin, lf ? lf : end, limit_);
        position_ = lf ? static_cast<std::size_t>(lf - buffer_.data()) + 1 : filled_;
        if (lf) break;
    }
    // Look ahead so that AtEnd() tells at once whether another line follows;
    // a failure here belongs to the next ReadLine.
    if (position_ == filled_ && !endOfFile_) Fill();
    return true;
}

bool TextLineReader::AtEnd() const {
    return position_ == filled_ && endOfFile_;
}

TextLineWriter::TextLineWriter(const platform::NativePath& path)
    : TextLineWriter(platform::File::CreateForWriting(path)) {}

TextLineWriter::TextLineWriter(platform::File file) : file_(std::move(file)) {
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

void TextLineWriter::WriteLine(std::int32_t value) {
    WriteLine(IntToText(value));
}

void TextLineWriter::WriteLines(std::string_view lines) {
    if (!file_.IsOpen() || failed_) return;
    // A chunk at a time in one pass: millions of short lines are no slower
    // than their bytes.
    while (!lines.empty()) {
        const std::string_view chunk = lines.substr(0, std::min(lines.size(), ChunkSize));
        const std::size_t start = buffer_.size();
        buffer_.resize(start + 2 * chunk.size());
        char* to = buffer_.data() + start;
        for (const char c : chunk) {
            if (c == '\n') *to++ = '\r';
            *to++ = c;
        }
        buffer_.resize(static_cast<std::size_t>(to - buffer_.data()));
        lines.remove_prefix(chunk.size());
        if (buffer_.size() >= ChunkSize && !Flush()) return;
    }
}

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

}  // namespace files
