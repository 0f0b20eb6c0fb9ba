#include "frontend/bindings/str_parts.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "frontend/bindings/kept_result.h"
#include "frontend/bindings/text.h"
#include "frontend/bindings/utf8_decode.h"
#include "syntax/fault.h"
#include "syntax/memory_pool.h"

// Exported by every CPython 3 but declared only outside the limited API
// (text.cpp says more).
extern "C" PyObject* PyUnicode_New(Py_ssize_t size, Py_UCS4 maxchar);

namespace korvel::py {

BufferStorage::BufferStorage() : buf_(take_output_buffer()) {}

BufferStorage::~BufferStorage() { let_go(); }

void BufferStorage::let_go() {
  if (buf_.capacity() == 0) return;
  buf_.clear();
  give_back_output_buffer(std::move(buf_));
  buf_ = std::string();
}

char* BufferStorage::grow(size_t used, size_t min_capacity, size_t& capacity) {
  if (buf_.size() < min_capacity) {
    // (only what was written is copied into a larger block)
    const size_t want = std::max({min_capacity, buf_.capacity(), 2 * buf_.size()});
    buf_.resize(std::min(used, buf_.size()));
    buf_.resize_and_overwrite(want, [](char*, size_t n) { return n; });
  }
  capacity = buf_.size();
  return buf_.data();
}

void BufferStorage::finish(size_t used, bool ascii) {
  if (used > buf_.size()) internal_fault("a text is longer than its storage");
  used_ = used;
  ascii_ = ascii;
  finished_ = true;
}

bool BufferStorage::takes_constant(size_t at, std::string_view text) {
  if (!constant_.empty() || at > buf_.size() || text.size() > buf_.size() - at) return false;
  constant_ = text;
  constant_at_ = at;
  return true;
}

PyObject* BufferStorage::release(KeptShortText* kept) {
  if (!finished_) internal_fault("a text's storage was released unfinished");
  const std::string_view text(buf_.data(), used_);
  if (constant_.empty()) return str_of_parts(text, {}, {}, ascii_, ascii_from_);
  const size_t after = constant_at_ + constant_.size();
  if (kept != nullptr)
    return kept->str_of(text.substr(0, constant_at_), constant_, text.substr(after), ascii_, ascii_from_);
  return str_of_parts(text.substr(0, constant_at_), constant_, text.substr(after), ascii_, ascii_from_);
}

namespace {

// The str a text of parts makes: the parts' lengths in characters, its
// width and kind, and where its text starts (0: a str made by decoding);
// where in the head and in the tail the bytes that all are ASCII begin.
struct PartsShape {
  Utf8Shape head, tail;
  bool ascii;
  unsigned width;
  Py_UCS4 maxchar;
  size_t at;
  size_t length;
  size_t head_ascii_from, tail_ascii_from;
};

// The shape of a part whose bytes from `ascii_from` on are ASCII: those
// counted, the rest read.
Utf8Shape shape_of_part(std::string_view part, size_t ascii_from) {
  Utf8Shape shape = utf8_shape(reinterpret_cast<const unsigned char*>(part.data()), ascii_from);
  shape.length += part.size() - ascii_from;
  return shape;
}

PartsShape shape_of_parts(std::string_view head, std::string_view constant, std::string_view tail, bool ascii,
                          size_t ascii_from) {
  const size_t tail_at = head.size() + constant.size();
  PartsShape s{{head.size(), 1, true}, {tail.size(), 1, true}, ascii, 1, 127, 0, 0,
               std::min(ascii_from, head.size()), ascii_from > tail_at ? std::min(ascii_from - tail_at, tail.size()) : 0};
  if (!ascii) {
    s.head = shape_of_part(head, s.head_ascii_from);
    s.tail = shape_of_part(tail, s.tail_ascii_from);
    s.ascii = s.head.ascii && s.tail.ascii;
  }
  s.width = std::max(s.head.width, s.tail.width);
  s.maxchar = s.ascii ? 127 : s.width == 1 ? 0xFF : s.width == 2 ? 0xFFFF : 0x10FFFF;
  s.length = s.head.length + constant.size() + s.tail.length;
  s.at = s.length == 0 || s.length > static_cast<size_t>(PY_SSIZE_T_MAX) / 4 ? 0 : new_str_text_offset(s.maxchar);
  return s;
}

// Writes the head and the tail into the text `out` of a str of shape `s`,
// and the constant too where `with_constant`; false where they are not
// well-formed UTF-8.
bool fill_parts(char* out, const PartsShape& s, std::string_view head, std::string_view constant,
                std::string_view tail, bool with_constant) {
  char* const after_head = out + s.head.length * s.width;
  char* const after_constant = after_head + constant.size() * s.width;
  if (with_constant && !constant.empty())
    std::memcpy(after_head, units_of_constant(constant, s.width), constant.size() * s.width);
  if (s.ascii) {
    std::memcpy(out, head.data(), head.size());
    std::memcpy(after_constant, tail.data(), tail.size());
    return true;
  }
  return decode_utf8_into(reinterpret_cast<const unsigned char*>(head.data()), head.size(), out, s.head.length,
                          s.width, false, s.head_ascii_from) &&
         decode_utf8_into(reinterpret_cast<const unsigned char*>(tail.data()), tail.size(), after_constant,
                          s.tail.length, s.width, false, s.tail_ascii_from);
}

// A str of its kind must hold only code points of its kind when freed.
[[noreturn]] void fault_of_malformed(PyObject* str, char* out, const PartsShape& s) {
  std::memset(out, 0, s.length * s.width);
  Py_DECREF(str);
  internal_fault("a text is not well-formed UTF-8");
}

}  // namespace

PyObject* KeptShortText::str_of(std::string_view head, std::string_view constant, std::string_view tail,
                                bool ascii, size_t ascii_from) {
  const PartsShape s = shape_of_parts(head, constant, tail, ascii, ascii_from);
  if (s.at == 0) return str_of_parts(head, constant, tail, ascii);
  const size_t constant_at = s.head.length * s.width;
  // One of its length with the constant in place, else an empty place,
  // else the one handed out last that the caller has dropped (its lines are
  // the likeliest still in the caches: one handed out long ago, moved,
  // costs more than a copy), else the oldest.
  Kept* in = nullptr;
  Kept* oldest = &kept_[0];
  Kept* latest_dropped = nullptr;
  for (Kept& k : kept_) {
    if (k.str == nullptr) {
      if (in == nullptr) in = &k;
      continue;
    }
    if (k.made < oldest->made) oldest = &k;
    if (k.maxchar != s.maxchar || k.constant.data() != constant.data() || k.constant.size() != constant.size() ||
        !str_holds_only_its_text(k.str, s.at))
      continue;
    if (k.length == s.length && k.constant_at == constant_at) {
      in = &k;
      break;
    }
    if (latest_dropped == nullptr || k.made > latest_dropped->made) latest_dropped = &k;
  }
  if (in == nullptr) in = latest_dropped != nullptr ? latest_dropped : oldest;
  Kept& k = *in;
  k.made = ++calls_;
  if (k.str != nullptr) {
    if (k.maxchar == s.maxchar && k.constant.data() == constant.data() && k.constant.size() == constant.size() &&
        str_holds_only_its_text(k.str, s.at)) {
      // Of another length, the str is resized (its block cut or grown in
      // place, as the allocator mostly can) and the constant moved within
      // it: a move within the one block costs less than a copy from
      // elsewhere, which reads as much again.
      // (moved before a cut, which might take its end, and after a growth)
      auto move_constant = [&] {
        char* out = reinterpret_cast<char*>(k.str) + s.at;
        if (constant_at != k.constant_at)
          std::memmove(out + constant_at, out + k.constant_at, constant.size() * s.width);
      };
      if (s.length < k.length) move_constant();
      if (s.length == k.length || PyUnicode_Resize(&k.str, static_cast<Py_ssize_t>(s.length)) == 0) {
        if (s.length >= k.length) move_constant();
        char* out = reinterpret_cast<char*>(k.str) + s.at;
        k.length = s.length;
        k.constant_at = constant_at;
        if (!fill_parts(out, s, head, constant, tail, false)) {
          PyObject* str = k.str;
          k.str = nullptr;
          fault_of_malformed(str, out, s);
        }
        return Py_NewRef(k.str);
      }
      PyErr_Clear();
    }
    // (let go before the next is made, whose block may then be its own)
    Py_CLEAR(k.str);
  }
  PyObject* str = str_of_parts(head, constant, tail, ascii, ascii_from);
  if (str != nullptr) {
    k.str = Py_NewRef(str);
    k.maxchar = s.maxchar;
    k.length = s.length;
    k.constant_at = constant_at;
    k.constant = constant;
  }
  return str;
}

PyObject* str_of_parts(std::string_view head, std::string_view constant, std::string_view tail, bool ascii,
                       size_t ascii_from) {
  const PartsShape s = shape_of_parts(head, constant, tail, ascii, ascii_from);
  if (s.at == 0) {
    std::string whole;
    whole.reserve(head.size() + constant.size() + tail.size());
    whole.append(head).append(constant).append(tail);
    return PyUnicode_DecodeUTF8(whole.data(), static_cast<Py_ssize_t>(whole.size()), nullptr);
  }
  PyObject* str = PyUnicode_New(static_cast<Py_ssize_t>(s.length), s.maxchar);
  if (str == nullptr) return nullptr;
  char* out = reinterpret_cast<char*>(str) + s.at;
  if (!fill_parts(out, s, head, constant, tail, true)) fault_of_malformed(str, out, s);
  return str;
}

}  // namespace korvel::py
