// The SAX reader behind every JSON file of the game: it builds the document
// itself so that it can cap the nesting and say where a failure happened.
#include "engine/data/json_file.h"

#include "engine/core/log.h"

namespace eng {

using json = nlohmann::json;

std::string JoinJsonPath(const std::vector<std::string>& path) {
  constexpr size_t kShown = 13;  // a hostile depth would make an endless message
  std::string out;
  for (size_t i = 0; i < path.size() && i < kShown; ++i) out += (out.empty() || path[i][0] == '[' ? "" : ".") + path[i];
  if (path.size() > kShown) out += "\u2026";
  return out;
}

JsonError::JsonError(std::string f, std::vector<std::string> p, json partialDoc, std::string what)
    : std::runtime_error(
          ValidUtf8(f + (p.empty() ? std::string() : ": field '" + JoinJsonPath(p) + "'") + ": " + what)),
      file(ValidUtf8(f)),
      path(std::move(p)),
      partial(std::move(partialDoc)),
      problem(ValidUtf8(what)) {}

namespace {

class Builder : public nlohmann::json_sax<json> {
 public:
  explicit Builder(const std::string& name) : name_(name) {}

  bool null() override { return Put(nullptr); }
  bool boolean(bool v) override { return Put(v); }
  bool number_integer(number_integer_t v) override { return Put(v); }
  bool number_unsigned(number_unsigned_t v) override { return Put(v); }
  bool number_float(number_float_t v, const string_t&) override { return Put(v); }
  bool string(string_t& v) override { return Put(std::move(v)); }
  bool binary(binary_t&) override { Fail("binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& k) override {
    levels_.back().key = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // The library's text starts with "[json.exception.parse_error.101] "; the rest says what.
    std::string what = e.what();
    if (size_t close = what.find("] "); what.rfind("[json.", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    Fail("not valid JSON (" + what + ")", true);
  }

  json root;

 private:
  struct Level {
    json* node;
    std::string key;
  };

  // Where the value being read goes; `pending` when it has not been placed yet.
  std::vector<std::string> Path(bool pending) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < levels_.size(); ++i) {
      const json& n = *levels_[i].node;
      bool deepest = i + 1 == levels_.size();
      if (n.is_object() && levels_[i].key.empty()) break;  // between two members
      if (n.is_object())
        out.push_back(levels_[i].key);
      else
        out.push_back("[" + std::to_string(deepest && pending ? n.size() : n.size() - 1) + "]");
    }
    return out;
  }

  [[noreturn]] void Fail(const std::string& what, bool pending = true) {
    throw JsonError(name_, Path(pending), root, what);
  }

  template <class V>
  json* Place(V&& v) {
    if (levels_.empty()) {
      root = json(std::forward<V>(v));
      return &root;
    }
    json& top = *levels_.back().node;
    if (top.is_array()) {
      top.push_back(json(std::forward<V>(v)));
      return &top.back();
    }
    json& slot = top[levels_.back().key];
    slot = json(std::forward<V>(v));
    return &slot;
  }
  template <class V>
  bool Put(V&& v) {
    Place(std::forward<V>(v));
    if (!levels_.empty()) levels_.back().key.clear();
    return true;
  }
  bool Open(json empty) {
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

}  // namespace

json ParseJson(const std::string& text, const std::string& name) {
  Builder b(name);
  json::sax_parse(text, &b);
  return std::move(b.root);
}

json ReadJsonFile(const std::string& path) {
  std::string text, why;
  if (!ReadRegularFile(path, text, why)) throw JsonError(path, {}, nullptr, "cannot be read: it " + why);
  return ParseJson(text, path);
}

}  // namespace eng
