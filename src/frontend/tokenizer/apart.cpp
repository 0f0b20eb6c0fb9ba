// The renderer's question whether an operator and the text after it scan
// apart, answered by scanning the two joined.
#include <string>

#include "frontend/tokenizer/scan.h"
#include "syntax/vocab/scans_apart.h"

namespace korvel {

bool scans_apart(const DialectFeatures& features, std::string_view op, std::string_view next) {
  if (op.empty() || next.empty()) return true;
  // "--" is never written: most dialects read it as a comment, and mysql
  // does before a blank.
  if (op.back() == '-' && next.front() == '-') return false;
  std::string joined(op);
  joined.append(next.substr(0, SCAN_APART_LOOK));
  Scanner scanner{joined};
  VersionedCommentState versioned;
  ScanResult first = scan_token(scanner, features, versioned);
  return first && first->span.start == 0 && first->span.end == op.size();
}

}  // namespace korvel
