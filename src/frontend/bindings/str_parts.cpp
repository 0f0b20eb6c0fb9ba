#include "frontend/bindings/str_parts.h"

#include <algorithm>
#include <cstring>
#include <memory>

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
  if (constant_.empty()) return str_of_parts(text, {}, {}, ascii_);
  const size_t after = constant_at_ + constant_.size();
  if (kept != nullptr && ascii_) return kept->str_of(text.substr(0, constant_at_), constant_, text.substr(after));
  return str_of_parts(text.substr(0, constant_at_), constant_, text.substr(after), ascii_);
}

PyObject* KeptShortText::str_of(std::string_view head, std::string_view constant, std::string_view tail) {
  const size_t length = head.size() + constant.size() + tail.size();
  const size_t at = new_str_text_offset(127);
  if (str_ != nullptr) {
    if (constant.data() == constant_.data() && constant.size() == constant_.size() && ascii_str_only_ours(str_)) {
      // Of another length, the str is resized (its block cut or grown in
      // place, as the allocator mostly can) and the constant moved within
      // it: a move within the one block costs less than a copy from
      // elsewhere, which reads as much again.
      // (moved before a cut, which might take its end, and after a growth)
      auto move_constant = [&] {
        char* out = reinterpret_cast<char*>(str_) + at;
        if (head.size() != constant_at_) std::memmove(out + head.size(), out + constant_at_, constant.size());
      };
      if (length < length_) move_constant();
      if (length == length_ || PyUnicode_Resize(&str_, static_cast<Py_ssize_t>(length)) == 0) {
        if (length >= length_) move_constant();
        char* out = reinterpret_cast<char*>(str_) + at;
        std::memcpy(out, head.data(), head.size());
        std::memcpy(out + head.size() + constant.size(), tail.data(), tail.size());
        length_ = length;
        constant_at_ = head.size();
        return Py_NewRef(str_);
      }
      PyErr_Clear();
    }
    // (let go before the next is made, whose block may then be its own)
    clear();
  }
  PyObject* str = str_of_parts(head, constant, tail, true);
  if (str != nullptr && at != 0) {
    str_ = Py_NewRef(str);
    length_ = length;
    constant_at_ = head.size();
    constant_ = constant;
  }
  return str;
}

PyObject* str_of_parts(std::string_view head, std::string_view constant, std::string_view tail, bool ascii) {
  const auto* h = reinterpret_cast<const unsigned char*>(head.data());
  const auto* t = reinterpret_cast<const unsigned char*>(tail.data());
  Utf8Shape head_shape{head.size(), 1, true}, tail_shape{tail.size(), 1, true};
  if (!ascii) {
    head_shape = utf8_shape(h, head.size());
    tail_shape = utf8_shape(t, tail.size());
    ascii = head_shape.ascii && tail_shape.ascii;
  }
  const unsigned width = std::max(head_shape.width, tail_shape.width);
  const Py_UCS4 maxchar = ascii ? 127 : width == 1 ? 0xFF : width == 2 ? 0xFFFF : 0x10FFFF;
  const size_t at = new_str_text_offset(maxchar);
  const size_t length = head_shape.length + constant.size() + tail_shape.length;
  if (at == 0 || length == 0 || length > static_cast<size_t>(PY_SSIZE_T_MAX) / 4) {
    std::string whole;
    whole.reserve(head.size() + constant.size() + tail.size());
    whole.append(head).append(constant).append(tail);
    return PyUnicode_DecodeUTF8(whole.data(), static_cast<Py_ssize_t>(whole.size()), nullptr);
  }
  PyObject* str = PyUnicode_New(static_cast<Py_ssize_t>(length), maxchar);
  if (str == nullptr) return nullptr;
  char* out = reinterpret_cast<char*>(str) + at;
  char* const after_head = out + head_shape.length * width;
  char* const after_constant = after_head + constant.size() * width;
  if (ascii) {
    std::memcpy(out, head.data(), head.size());
    std::memcpy(after_head, constant.data(), constant.size());
    std::memcpy(after_constant, tail.data(), tail.size());
    return str;
  }
  if (!constant.empty()) std::memcpy(after_head, units_of_constant(constant, width), constant.size() * width);
  if (!decode_utf8_into(h, head.size(), out, head_shape.length, width) ||
      !decode_utf8_into(t, tail.size(), after_constant, tail_shape.length, width)) {
    std::memset(out, 0, length * width);  // (a str holds only code points of its kind when freed)
    Py_DECREF(str);
    internal_fault("a text is not well-formed UTF-8");
  }
  return str;
}

}  // namespace korvel::py
