// The fragment finder's printer: the renderer's own printer for each of the
// four kinds, with a strict-symbol context. A printer that refuses the node
// (too deep, a form not printed) leaves its failure here for the caller; a
// write the output refused would be a broken invariant, since a string
// never refuses one. The finder's walk of each statement group is
// instantiated in that group's unit, written when the build is configured
// (cmake/generated_units.cmake).
#pragma once
#include <optional>
#include <string>

#include "syntax/fault.h"
#include "syntax/meta_of.h"
#include "syntax/render/statement_nodes.h"
#include "syntax/walk/fragment_finder.h"

namespace korvel {

class FragmentPrinter {
 public:
  // `into`: the caller's storage for the text (then the text handed back is
  // empty), else a string of its own.
  explicit FragmentPrinter(const RenderContext& ctx, OutputStorage* into = nullptr) : ctx_(ctx), into_(into) {}

  bool print(const Statement& node, std::string& text) const { return run(node, text, &render_statement); }
  bool print(const Query& node, std::string& text) const { return run(node, text, &render_query); }
  bool print(const Expr& node, std::string& text) const { return run(node, text, &render_expr); }
  bool print(const DataType& node, std::string& text) const { return run(node, text, &render_data_type); }

  std::optional<RenderFailure> take_failure() { return std::move(failure_); }

 private:
  template <class T>
  bool run(const T& node, std::string& text, bool (*printer)(const T&, const RenderContext&, RenderOut&)) const {
    if (into_ == nullptr) {
      RenderOut out;
      return write(node, text, printer, out);
    }
    // the text goes straight into the caller's storage, reserved from the
    // node's text in the source as a whole statement's is from the source
    const Span span = span_of(node);
    const size_t length = is_unknown(span) || span.end < span.start ? 0 : span.end - span.start;
    RenderOut out(length + length / 4 + 64, into_);
    return write(node, text, printer, out);
  }

  template <class T>
  bool write(const T& node, std::string& text, bool (*printer)(const T&, const RenderContext&, RenderOut&),
             RenderOut& out) const {
    if (printer(node, ctx_, out)) {
      text = out.take_text();
      return true;
    }
    std::optional<RenderFailure> failure = out.take_failure();
    if (!failure || failure->kind == RENDER_FAILURE_FORMATTER)
      internal_fault("rendering a fragment to a String cannot fail");
    failure_ = std::move(*failure);
    return false;
  }

  const RenderContext& ctx_;
  OutputStorage* into_;
  mutable std::optional<RenderFailure> failure_;
};

using FragmentSearch = FragmentFinder<FragmentPrinter>;
KORVEL_WALK_SPLIT(FragmentSearch)

}  // namespace korvel
