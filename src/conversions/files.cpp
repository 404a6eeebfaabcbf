#include "conversions/files.h"

#include "conversions/codepage.h"
#include "conversions/platform.h"

TextSignature SniffTextSignature(std::string_view head) {
  if (head.starts_with("\xEF\xBB\xBF")) return {TextEncoding::Utf8, 3};
  if (head.starts_with("\xFF\xFE")) return {TextEncoding::Utf16LE, 2};
  if (head.starts_with("\xFE\xFF")) return {TextEncoding::Utf16BE, 2};
  return {};
}

namespace {

// Whether `bytes` are valid UTF-8: only then does the text they decode to
// encode back to every one of them (a malformed sequence decodes to U+FFFD,
// which encodes to other bytes).
bool IsValidUtf8(std::string_view bytes, const std::u16string& text) {
  return Utf16ToUtf8(text) == bytes;
}

// Whether `text` holds no lone surrogate, which no UTF-8 file can hold.
bool HasNoLoneSurrogate(const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsSurrogatePairAt(text, i)) {
      ++i;
    } else if (text[i] >= 0xD800 && text[i] <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

TextFile SplitLines(const std::u16string& text, TextEncoding encoding, bool lossless) {
  TextFile file;
  file.encoding = encoding;
  file.lossless = lossless;
  // CR LF, LF and CR each end a line; a final line end opens no new line.
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    file.lines.emplace_back(text, start, i - start);
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) file.lines.emplace_back(text, start);
  return file;
}

// The ANSI code page holds no U+FFFD: where its conversion gives one, a byte
// sequence was not a character of the code page.
TextFile DecodeAnsi(std::string_view bytes) {
  const std::u16string text = AnsiToUtf16(bytes);
  return SplitLines(text, TextEncoding::Ansi, text.find(u'\uFFFD') == std::u16string::npos);
}

// The text after a signature, in the encoding it names.
TextFile DecodeSigned(std::string_view bytes, const TextSignature& signature) {
  const std::string_view body = bytes.substr(signature.length);
  if (signature.encoding == TextEncoding::Utf8) {
    const std::u16string text = Utf8ToUtf16(body);
    return SplitLines(text, TextEncoding::Utf8, IsValidUtf8(body, text));
  }
  const bool bigEndian = signature.encoding == TextEncoding::Utf16BE;
  const std::u16string text = Utf16BytesToText(body, bigEndian);
  return SplitLines(text, signature.encoding, body.size() % 2 == 0 && HasNoLoneSurrogate(text));
}

}  // namespace

TextFile DecodeTextFile(std::string_view bytes) {
  const TextSignature signature = SniffTextSignature(bytes);
  if (signature.length > 0) return DecodeSigned(bytes, signature);
  return DecodeAnsi(bytes);
}

TextFile DecodeEditedTextFile(std::string_view bytes) {
  const TextSignature signature = SniffTextSignature(bytes);
  if (signature.length > 0) return DecodeSigned(bytes, signature);
  const std::u16string text = Utf8ToUtf16(bytes);
  if (IsValidUtf8(bytes, text)) return SplitLines(text, TextEncoding::Utf8, true);
  return DecodeAnsi(bytes);
}

bool IsUsablePath(const std::u16string& path) {
  // A NUL inside the name would end it early in a system call that takes zero-terminated paths.
  return !path.empty() && path.find(u'\0') == std::u16string::npos;
}

std::optional<std::string> ReadFileBytes(const std::u16string& path) {
  FileBytes file = ReadFileWithStatus(path);
  // Missing and Unreadable both end as nullopt; a caller that must tell them apart needs
  // ReadFileWithStatus.
  if (file.status != ReadStatus::Read) return std::nullopt;
  return std::move(file.bytes);
}

std::optional<TextFile> LoadTextLines(const std::u16string& path) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return DecodeTextFile(*bytes);
}

std::string EncodeTextLines(const std::vector<std::u16string>& lines, TextEncoding encoding) {
  std::u16string text;
  size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  text.reserve(size);
  for (const auto& line : lines) {
    text += line;
    text += u"\r\n";
  }
  // Only Ansi is tested, so lines read from a UTF-16 file and saved with that encoding come out as
  // UTF-8 with a signature.
  if (encoding == TextEncoding::Ansi) return Utf16ToAnsi(text);
  std::string bytes = "\xEF\xBB\xBF";
  bytes += Utf16ToUtf8(text);
  return bytes;
}

bool SaveTextLines(const std::u16string& path, const std::vector<std::u16string>& lines,
                   TextEncoding encoding) {
  return ReplaceFileBytes(path, EncodeTextLines(lines, encoding)) == ReplaceResult::Replaced;
}

bool SaveAnswerBytes(const std::u16string& path, std::string_view bytes,
                     const std::optional<FileIdentity>& request) {
  if (ReplaceFileBytes(path, bytes, true, Durability::Unflushed) == ReplaceResult::Replaced)
    return true;
  if (!request) return false;
  // No temporary file, or a rename refused: the request is still the file
  // this run read, and may take the answer in place.
  if (OverwriteFileBytes(path, bytes, *request, Durability::Unflushed)) return true;
  DiscardFile(path, *request);
  return false;
}

bool DiscardRequest(const std::u16string& path, const FileIdentity& request) {
  return DiscardFile(path, request);
}
