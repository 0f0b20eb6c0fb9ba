// The printers of the server-administration objects: tablespaces and logfile
// groups with their storage options, foreign servers, spatial reference
// systems, resource groups (their CREATE, ALTER and DROP) and ALTER INSTANCE
// (ddl_storage.cpp).
#pragma once
#include "syntax/render/statement_nodes.h"

namespace korvel {

// the types of the family these printers take, declared
struct AlterInstance; struct AlterLogfileGroup; struct AlterResourceGroup; struct AlterServer; struct AlterTablespace;
struct CreateLogfileGroup; struct CreateResourceGroup; struct CreateServer; struct CreateSpatialReferenceSystem;
struct CreateTablespace; struct DropLogfileGroup; struct DropResourceGroup; struct DropServer;
struct DropSpatialReferenceSystem; struct DropTablespace;

bool render_create_tablespace(const CreateTablespace& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_tablespace(const AlterTablespace& s, const RenderContext& ctx, RenderOut& out);
bool render_drop_tablespace(const DropTablespace& s, const RenderContext& ctx, RenderOut& out);
bool render_create_logfile_group(const CreateLogfileGroup& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_logfile_group(const AlterLogfileGroup& s, const RenderContext& ctx, RenderOut& out);
bool render_drop_logfile_group(const DropLogfileGroup& s, const RenderContext& ctx, RenderOut& out);
bool render_create_server(const CreateServer& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_server(const AlterServer& s, const RenderContext& ctx, RenderOut& out);
bool render_drop_server(const DropServer& s, const RenderContext& ctx, RenderOut& out);
bool render_create_srs(const CreateSpatialReferenceSystem& s, const RenderContext& ctx, RenderOut& out);
bool render_drop_srs(const DropSpatialReferenceSystem& s, const RenderContext& ctx, RenderOut& out);
bool render_create_resource_group(const CreateResourceGroup& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_resource_group(const AlterResourceGroup& s, const RenderContext& ctx, RenderOut& out);
bool render_drop_resource_group(const DropResourceGroup& s, const RenderContext& ctx, RenderOut& out);
bool render_alter_instance(const AlterInstance& s, const RenderContext& ctx, RenderOut& out);

}  // namespace korvel
