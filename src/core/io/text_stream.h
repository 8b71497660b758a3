#pragma once

#include <optional>
#include <string>

#include "core/io/stream.h"

/// How a file holds text. In memory it is always UTF-8.
enum class Encoding { UTF8, UTF16LittleEndian, UTF16BigEndian };

/// Reads a stream as text. A byte-order mark is skipped, and overrules the encoding that was given.
class StreamReader final : public Object {
 public:
  /// Takes in the rest of the stream at the first read.
  explicit StreamReader(Stream& stream, Encoding encoding = Encoding::UTF8) : m_stream(&stream), m_encoding(encoding) {}

  PROPERTY Ref<Stream> BaseStream() const { return m_stream; }
  void Close() { m_stream->Close(); }

  /// Without its CR, LF or CR LF; nothing after the last line.
  std::optional<std::string> ReadLine();
  /// As `ReadLine`, without a copy: the view lasts as long as the reader.
  std::optional<std::string_view> ReadLineView();
  std::string ReadToEnd();
  /// How many lines the two line readers have given: the number of the last line read, for messages.
  NATIVE int linesRead() const { return m_linesRead; }

 private:
  std::string_view& Unread();

  Ref<Stream> m_stream;
  Encoding m_encoding;
  std::optional<std::string> m_text;
  std::string_view m_unread;
  int m_linesRead = 0;
};

/// Writes text without a byte-order mark. Lines end in LF.
class StreamWriter final : public Object {
 public:
  explicit StreamWriter(Stream& stream, Encoding encoding = Encoding::UTF8) : m_stream(&stream), m_encoding(encoding) {}

  PROPERTY Ref<Stream> BaseStream() const { return m_stream; }
  void Flush() { m_stream->Flush(); }
  void Close() { m_stream->Close(); }

  void Write(std::string_view text);
  void WriteLine(std::string_view text);

 private:
  Ref<Stream> m_stream;
  Encoding m_encoding;
};
