#include "conversions/files.h"

#include "conversions/codepage.h"
#include "conversions/platform.h"

TextSignature SniffTextSignature(std::string_view head) {
  if (head.starts_with("\xEF\xBB\xBF")) return {TextEncoding::Utf8, 3};
  if (head.starts_with("\xFF\xFE")) return {TextEncoding::Utf16LE, 2};
  if (head.starts_with("\xFE\xFF")) return {TextEncoding::Utf16BE, 2};
  return {};
}

TextFile DecodeTextFile(std::string_view bytes) {
  TextFile file;
  std::u16string text;
  const TextSignature signature = SniffTextSignature(bytes);
  file.encoding = signature.encoding;
  bytes.remove_prefix(signature.length);
  if (file.encoding == TextEncoding::Utf8) {
    text = Utf8ToUtf16(bytes);
  } else if (file.encoding == TextEncoding::Ansi) {
    text = AnsiToUtf16(bytes);
  } else {
    text = Utf16BytesToText(bytes, file.encoding == TextEncoding::Utf16BE);
  }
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

bool IsUsablePath(const std::u16string& path) {
  return !path.empty() && path.find(u'\0') == std::u16string::npos;
}

std::optional<std::string> ReadFileBytes(const std::u16string& path) {
  FileBytes file = ReadFileWithStatus(path);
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
  const ReplaceResult replaced = ReplaceFileBytes(path, bytes, true, Durability::Unflushed);
  if (replaced == ReplaceResult::Replaced) return true;
  if (!request) return false;
  if (replaced == ReplaceResult::NoTemporary &&
      OverwriteFileBytes(path, bytes, *request, Durability::Unflushed))
    return true;
  DiscardFile(path, *request);
  return false;
}
