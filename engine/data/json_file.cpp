// The reader behind every JSON file of the game: rapidjson's SAX reader, with
// the document built here so that it can cap the nesting and say where a failure happened.
#include "engine/data/json_file.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/core/decimal.h"
#include "engine/core/log.h"

namespace eng {

std::string JoinJsonPath(const std::vector<std::string>& path) {
  constexpr size_t kShown = 13;  // a hostile depth would make an endless message
  std::string out;
  for (size_t i = 0; i < path.size() && i < kShown; ++i) out += (out.empty() || path[i][0] == '[' ? "" : ".") + path[i];
  if (path.size() > kShown) out += "\u2026";
  return out;
}

JsonError::JsonError(std::string f, std::vector<std::string> p, Json partialDoc, std::string what)
    : std::runtime_error(
          ValidUtf8(f + (p.empty() ? std::string() : ": field '" + JoinJsonPath(p) + "'") + ": " + what)),
      file(ValidUtf8(f)),
      path(std::move(p)),
      partial(std::move(partialDoc)),
      problem(ValidUtf8(what)) {}

namespace {

// rapidjson's reader calls these as it meets each value; true reads on.
class Builder {
 public:
  explicit Builder(const std::string& name) : name_(name) {}

  bool Null() { return Put(nullptr); }
  bool Bool(bool v) { return Put(v); }
  // Numbers come as their text (NUL-terminated), checked by the reader: a whole
  // number that fits 64 bits stays whole, signed when it has a minus; any other
  // is read by ReadDecimal, which rounds correctly.
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    if (std::string_view(s, n).find_first_of(".eE") == std::string_view::npos) {
      errno = 0;
      if (s[0] == '-') {
        long long v = std::strtoll(s, nullptr, 10);
        if (errno != ERANGE) return Put(int64_t(v));
      } else {
        unsigned long long v = std::strtoull(s, nullptr, 10);
        if (errno != ERANGE) return Put(uint64_t(v));
      }
    }
    double v = 0;
    ReadDecimal(s, v);
    return Put(v);
  }
  // Unused: numbers come as text (above).
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(int64_t) { return false; }
  bool Uint64(uint64_t) { return false; }
  bool Double(double) { return false; }
  // A string that is not UTF-8 stops the reader: ParseJson finds where it went wrong.
  bool String(const char* s, rapidjson::SizeType n, bool) { return IsUtf8({s, n}) && Put(std::string_view(s, n)); }
  bool StartObject() { return Open(Json::object()); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    if (!IsUtf8({s, n})) return false;
    levels_.back().key.assign(s, n);
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool StartArray() { return Open(Json::array()); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  [[noreturn]] void Fail(const std::string& what, bool pending = true) {
    throw JsonError(name_, Path(pending), root, what);
  }

  Json root;

 private:
  struct Level {
    Json* node;
    std::string key;
  };

  // Where the value being read goes; `pending` when it has not been placed yet.
  std::vector<std::string> Path(bool pending) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < levels_.size(); ++i) {
      const Json& n = *levels_[i].node;
      bool deepest = i + 1 == levels_.size();
      if (n.is_object() && levels_[i].key.empty()) break;  // between two members
      if (n.is_object())
        out.push_back(levels_[i].key);
      else
        out.push_back("[" + std::to_string(deepest && pending ? n.size() : n.size() - 1) + "]");
    }
    return out;
  }

  Json* Place(Json v) {
    if (levels_.empty()) {
      root = std::move(v);
      return &root;
    }
    Json& top = *levels_.back().node;
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    Json& slot = top[levels_.back().key];
    slot = std::move(v);
    return &slot;
  }
  bool Put(Json v) {
    Place(std::move(v));
    if (!levels_.empty()) levels_.back().key.clear();
    return true;
  }
  bool Open(Json empty) {
    if (int(levels_.size()) >= kMaxJsonDepth)
      Fail("nests deeper than " + std::to_string(kMaxJsonDepth) + " levels of lists and objects");
    levels_.push_back({Place(std::move(empty)), {}});
    return true;
  }
  bool Close() {
    levels_.pop_back();
    if (!levels_.empty()) levels_.back().key.clear();
    return true;
  }

  const std::string& name_;
  std::vector<Level> levels_;
};

// "line 3, column 7: missing a comma or '}' after an object member"
std::string Where(const std::string& text, size_t offset, rapidjson::ParseErrorCode code) {
  offset = std::min(offset, text.size());
  size_t line = 1 + size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
  size_t lineStart = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
  size_t column = offset - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
  std::string what = code == rapidjson::kParseErrorNone ? "text after the value" : rapidjson::GetParseError_En(code);
  if (!what.empty() && what.back() == '.') what.pop_back();
  if (!what.empty()) what[0] = char(std::tolower(static_cast<unsigned char>(what[0])));
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

// The first byte before `end` that starts no UTF-8 sequence inside a string of the
// text, or npos. The text before `end` has been read without a fault, so its
// quotes open and close strings as the reader saw them.
size_t FirstBadStringByte(const std::string& text, size_t end) {
  bool inString = false;
  for (size_t i = 0; i < end && i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!inString || c < 0x80) {
      if (c == '"') inString = !inString;
      i += inString && c == '\\' ? 2 : 1;
      continue;
    }
    size_t len = Utf8SequenceAt(text, i);
    if (len == 0) return i;
    i += len;
  }
  return std::string::npos;
}

}  // namespace

Json ParseJson(const std::string& text, const std::string& name) {
  // Numbers come as text (Builder::RawNumber), and the reader stops after the
  // value so that anything but spaces after it (a NUL byte included) is an error
  // at its place. Strings must be UTF-8: the builder checks each whole string,
  // several times quicker than the reader's check of every character, and a
  // fault is told where a reader checking every character would have stopped.
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;
  Builder b(name);
  rapidjson::MemoryStream in(text.data(), text.size());
  rapidjson::Reader reader;
  rapidjson::ParseResult r = reader.Parse<kFlags>(in, b);
  if (r.IsError()) {
    size_t bad = FirstBadStringByte(text, r.Offset());
    if (bad != std::string::npos) r.Set(rapidjson::kParseErrorStringInvalidEncoding, bad);
    b.Fail("not valid JSON (" + Where(text, r.Offset(), r.Code()) + ")");
  }
  size_t end = text.find_first_not_of(" \t\n\r", in.Tell());
  if (end != std::string::npos) b.Fail("not valid JSON (" + Where(text, end, rapidjson::kParseErrorNone) + ")", false);
  return std::move(b.root);
}

Json Json::parse(std::string_view text) { return ParseJson(std::string(text), "JSON text"); }

Json ReadJsonFile(const std::string& path) {
  std::string text, why;
  if (!ReadRegularFile(path, text, why)) throw JsonError(path, {}, nullptr, "cannot be read: it " + why);
  return ParseJson(text, path);
}

}  // namespace eng
