// UTF-8 text decoded straight into the code units of a compact str: its
// code points and width counted in one pass, then decoded once, front to
// back or, where the units are to take the place of the text itself, back
// to front.
#pragma once
#include <cstddef>
#include <cstdint>

namespace korvel::py {

// The code points of UTF-8 text and the widest of them, in the bytes a str
// of that text takes per code point (1, 2 or 4).
struct Utf8Shape {
  size_t length = 0;
  unsigned width = 1;
  bool ascii = true;
};

Utf8Shape utf8_shape(const unsigned char* s, size_t n);

// How UTF-8 text is decoded where it lies into code units of `width` bytes:
// front to back once moved up by `shift` bytes (the most by which the units
// of a prefix outgrow its UTF-8, counted per byte, which overstates it by at
// most three), or back to front where it lies, where no character's unit
// starts before the character's first byte (`backward`: no prefix's units
// are fewer bytes than its UTF-8). Its shape comes with it, from one pass.
struct WideLayout {
  Utf8Shape shape;
  size_t shift = 0;
  bool backward = false;
};

// The layout of n bytes of UTF-8 at s decoded into units of `width` bytes.
// The bytes from `ascii_from` on are known to be ASCII (a document's long
// tail of the writer's own text): they are counted, not read.
WideLayout wide_layout(const unsigned char* s, size_t n, unsigned width, size_t ascii_from = SIZE_MAX);

// Decodes n bytes of UTF-8 at s into `length` code units of `width` bytes
// at out (which may overlap s as wide_layout allows, front to back after
// its shift or, `backward`, back to front). The bytes from `ascii_from` on
// are ASCII, as wide_layout was told: they are widened without a look.
bool decode_utf8_into(const unsigned char* s, size_t n, char* out, size_t length, unsigned width,
                      bool backward = false, size_t ascii_from = SIZE_MAX);

}  // namespace korvel::py
