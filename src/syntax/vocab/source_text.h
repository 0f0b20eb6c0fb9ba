// The text the spans of a tree point into: the SQL a call parsed, or the
// source a parse document carries. A document's source that holds JSON
// escapes (a line break written `\n`, a quote `\"`) stays as the document
// writes it, and only the bytes a reader asks for are decoded: a call that
// renders a document holds no decoded copy of its source beside it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// A JSON string's text between its quotes, its escapes as written (each one
// checked well-formed when the string was read), read as the bytes it
// stands for. Offsets are those of the decoded bytes. An index of places
// every PLACE_STRIDE decoded bytes and a cursor left where the last read
// ended find an offset in the escaped text by a scan of at most a stride:
// reads in the order of the text cost one pass over it, and no read costs
// more than a stride, however long the text. The readers of a tree step
// back often, but not far (a node's end is read before its first child's
// start): the places every RECENT_STRIDE bytes that the last scans passed
// are kept too, in a table of fixed size, and a step back into the stretch
// they cover costs a scan of at most RECENT_STRIDE bytes.
class EscapedSource {
 public:
  static constexpr size_t PLACE_STRIDE = size_t(64) << 10;

  // The index, noted by the reader of the string as it checks it: its runs
  // of bytes as they are and its escapes, in order.
  class Places {
   public:
    // `n` bytes as they are, from offset `raw_at` of the escaped text on.
    void run(size_t raw_at, size_t n) {
      raw_ = raw_at;
      if (decoded_ + n > next_) [[unlikely]]
        note(n, false);
      decoded_ += n;
      raw_ += n;
    }
    // One escape right after the last run, of `n` decoded bytes.
    void escape(size_t n) {
      if (decoded_ + n > next_) [[unlikely]]
        note(n, true);
      decoded_ += n;
    }
    // Room for the places of a string of `raw_size` escaped bytes, which
    // decode to as many bytes at most.
    void reserve(size_t raw_size) { marks_.reserve(raw_size / PLACE_STRIDE + 1); }

   private:
    friend class EscapedSource;
    void note(size_t n, bool in_escape);

    size_t decoded_ = 0;
    size_t raw_ = 0;   // where the character at `decoded_` starts, once its run is noted
    size_t next_ = 0;  // the offset of the next place
    // Place k, for decoded offset k * PLACE_STRIDE: the offset of its
    // character in the escaped text, shifted left by 2, and in the low bits
    // how far into that character (an escape of up to four bytes) the
    // offset lies.
    std::vector<uint64_t> marks_;
  };

  // `raw`: the escaped text, outliving this; `places`: its index.
  EscapedSource(std::string_view raw, Places places);
  EscapedSource(const EscapedSource&) = delete;
  EscapedSource& operator=(const EscapedSource&) = delete;

  size_t size() const { return size_; }
  // The decoded bytes [pos, pos + n) (n cut at the end): a view of the
  // escaped text where no escape lies among them, else a decoded copy kept
  // as long as this source.
  std::string_view slice(size_t pos, size_t n) const;
  // The decoded byte at `pos` (< size()).
  char at(size_t pos) const;
  // Calls `f(std::string_view)` with the decoded bytes [pos, pos + n) (n cut
  // at the end) in order, piece by piece, each piece valid during its call:
  // a long run of bytes as they are in the escaped text, or up to PIECE
  // bytes decoded into a buffer of the call. No copy of the whole is made.
  template <class F>
  void for_each_piece(size_t pos, size_t n, F&& f) const;

 private:
  // A decoded offset and the offset in the escaped text of the character
  // (a byte as it is, or one escape) that starts there.
  struct Place {
    size_t decoded;
    size_t raw;
  };
  // One escape, decoded: its bytes and the length of its escaped form.
  struct Unit {
    char bytes[4];
    uint8_t size;
    uint8_t raw_size;
  };
  static Unit decode_unit(const char* escape);

  // The place of the character that holds decoded byte `pos` (< size()).
  Place place_of(size_t pos) const;
  // Keeps `p` as the place of its stretch of RECENT_STRIDE bytes where it
  // is the first character to start in that stretch.
  void keep_recent(Place p) const {
    recent_[p.decoded / RECENT_STRIDE % RECENT_SLOTS] = p;
  }
  // The decoded bytes from `p` on, the first `skip` of them left out, up to
  // `end` or as many as a piece holds: a run of at least LONG_RUN bytes as
  // they are in the escaped text, else the bytes up to it decoded into
  // `buffer` (PIECE bytes). `p` moves past them and `skip` to 0.
  static constexpr size_t PIECE = 4096;
  static constexpr size_t LONG_RUN = 256;
  std::string_view next_piece(Place& p, size_t& skip, size_t end, char* buffer) const;

  std::string_view raw_;
  size_t size_;
  std::vector<uint64_t> marks_;  // Places::marks_
  mutable Place cursor_{0, 0};
  // Slot k % RECENT_SLOTS: the first character that starts in the stretch
  // k of RECENT_STRIDE bytes, for the stretches the scans passed last. A
  // slot may hold another stretch's place (or none yet, SIZE_MAX): any
  // place before an offset is one a scan to it can start from.
  static constexpr size_t RECENT_STRIDE = 64;
  static constexpr size_t RECENT_SLOTS = 1024;
  mutable std::array<Place, RECENT_SLOTS> recent_;
  // The decoded copies that slice() handed out, and where the last one
  // starts (a slice asked for again right after is not copied again).
  mutable std::deque<std::string> copies_;
  mutable size_t last_copy_at_ = 0;
};

// The source of a tree as its readers see it: a plain text, or a
// document's escaped source read through its index. Copied by value.
class SourceText {
 public:
  static constexpr size_t npos = std::string_view::npos;

  SourceText() = default;
  SourceText(std::string_view text) : text_(text) {}  // NOLINT: a plain text is a source
  SourceText(const std::string& text) : text_(text) {}  // NOLINT
  explicit SourceText(const EscapedSource& escaped) : escaped_(&escaped) {}

  size_t size() const { return escaped_ != nullptr ? escaped_->size() : text_.size(); }
  bool empty() const { return size() == 0; }
  // As std::string_view::substr, but a start past the end gives an empty
  // text.
  std::string_view substr(size_t pos, size_t n = npos) const {
    if (escaped_ != nullptr) [[unlikely]]
      return escaped_->slice(pos, n);
    return pos <= text_.size() ? text_.substr(pos, n) : std::string_view{};
  }
  char operator[](size_t pos) const {
    if (escaped_ != nullptr) [[unlikely]]
      return escaped_->at(pos);
    return text_[pos];
  }
  // The bytes [pos, pos + n) given to `f(std::string_view)` piece by piece,
  // with no copy of a long text that holds escapes.
  template <class F>
  void for_each_piece(size_t pos, size_t n, F&& f) const {
    if (escaped_ != nullptr) [[unlikely]]
      return escaped_->for_each_piece(pos, n, f);
    f(substr(pos, n));
  }
  // Whether the text is read through an index (a document's escaped source).
  bool escaped() const { return escaped_ != nullptr; }
  // The text itself, when it is not escaped().
  std::string_view plain() const { return text_; }
  // Whether the tree over the text counts the parentheses written around its
  // expressions (Expr::parens): a tree parsed from it does; one read from a
  // document does not, since the document holds no such count.
  bool parens_counted() const { return parens_counted_; }
  void mark_document_source() { parens_counted_ = false; }

 private:
  std::string_view text_;
  const EscapedSource* escaped_ = nullptr;
  bool parens_counted_ = true;
};

template <class F>
void EscapedSource::for_each_piece(size_t pos, size_t n, F&& f) const {
  if (pos >= size_) return;
  const size_t end = n < size_ - pos ? pos + n : size_;
  Place p = place_of(pos);
  size_t skip = pos - p.decoded;
  char buffer[PIECE];
  while (p.decoded < end) f(next_piece(p, skip, end, buffer));
  cursor_ = p;
}

}  // namespace korvel
