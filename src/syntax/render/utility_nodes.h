// The pieces several utility printers write. Each utility printer file
// declares its statements' printers in a header of its own (utility.h,
// utility_show.h, utility_prepared.h, utility_admin.h, utility_maintenance.h,
// utility_replication.h, utility_copy.h, utility_load.h), which the
// statement dispatch includes, so that a statement added to one family
// compiles that family's printers again and not the others'.
//
// Every keyword choice the tree records is written back as recorded, in every
// mode: redacted mode acts through identifiers and literals alone, which also
// hides passwords, file names and positions.
#pragma once
#include <optional>

#include "syntax/render/statement_nodes.h"

namespace korvel {

// FOR CHANNEL 'name' (utility_show.cpp)
bool render_for_channel(const std::optional<Literal>& channel, const RenderContext& ctx, RenderOut& out);
// NO_WRITE_TO_BINLOG or LOCAL (utility_maintenance.cpp)
bool render_binlog_suppression(const std::optional<BinlogSuppression>& suppression, RenderOut& out);
// TABLE or TABLES, as written (utility_maintenance.cpp)
bool render_table_keyword(TableKeyword keyword, RenderOut& out);

}  // namespace korvel
