// CREATE SEQUENCE and ALTER SEQUENCE.
#include "syntax/ast/ddl_sequence.h"
#include "syntax/render/ddl_table_nodes.h"

#include "syntax/render/nodes.h"

namespace korvel {

namespace {

// Prints CREATE SEQUENCE and ALTER SEQUENCE as SQL text. Both write the head and the name, then
// walk the option list in order with one blank before each option. CREATE prints its options
// directly with render_sequence_option; ALTER goes through a wrapper that passes the common ones
// to that same printer and handles its own forms itself.
bool render_alter_sequence_option(const AlterSequenceOption& option, const RenderContext& ctx, RenderOut& out) {
  using S = AlterSequenceOption;
  return match(
      option.v,
      [&](const S::Common& common) { return render_sequence_option(common.option, ctx, out); },
      [&](const S::Restart& restart) {
        // RESTART may stand alone; WITH is written just when a value follows.
        if (!restart.value) return out.put("RESTART");
        out.put("RESTART WITH ");
        return render_expr(*restart.value, ctx, out);
      },
      [&](const S::As& as) {
        out.put("AS ");
        return render_data_type(as.data_type, ctx, out);
      },
      [&](const S::OwnedBy& owned) {
        // A missing owner and an owner without name parts both become OWNED BY NONE. The null test
        // must come first, as the second test dereferences the owner.
        if (!owned.owner || owned.owner->parts.empty()) return out.put("OWNED BY NONE");
        out.put("OWNED BY ");
        return render_qualified_name(*owned.owner, ctx, out);
      },
      [&](const S::SequenceName& sequence) {
        out.put("SEQUENCE NAME ");
        return render_qualified_name(sequence.name, ctx, out);
      });
}

}  // namespace

bool render_create_sequence(const CreateSequence& s, const RenderContext& ctx, RenderOut& out) {
  out.put("CREATE");
  if (s.temporary) out.put(*s.temporary == TemporarySpelling::Temp ? " TEMP" : " TEMPORARY");
  out.put(" SEQUENCE");
  if (s.if_not_exists) out.put(" IF NOT EXISTS");
  out.put(' ');
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  for (const IdentityOption& option : s.options) {
    // Option printers start without a blank, so the loop supplies it.
    out.put(' ');
    KORVEL_RENDER_TRY(render_sequence_option(option, ctx, out));
  }
  return true;
}

bool render_alter_sequence(const AlterSequence& s, const RenderContext& ctx, RenderOut& out) {
  out.put("ALTER SEQUENCE ");
  if (s.if_exists) out.put("IF EXISTS ");
  KORVEL_RENDER_TRY(render_qualified_name(s.name, ctx, out));
  for (const AlterSequenceOption& option : s.options) {
    out.put(' ');
    KORVEL_RENDER_TRY(render_alter_sequence_option(option, ctx, out));
  }
  return true;
}

}  // namespace korvel
