// The extension module `_native`: multi-phase initialisation, the nine
// functions, and the call boundary that turns results, pending errors and
// internal faults into Python values and exceptions.
#include <expected>
#include <new>
#include <optional>
#include <string>
#include <type_traits>

#include "frontend/api/api.h"
#include "frontend/api/options.h"
#include "frontend/api/parse_error.h"
#include "frontend/bindings/args.h"
#include "frontend/bindings/caller_storage.h"
#include "frontend/bindings/errors.h"
#include "frontend/bindings/nesting_estimate.h"
#include "frontend/bindings/str_parts.h"
#include "frontend/bindings/text.h"
#include "frontend/bindings/thread_pools.h"
#include "syntax/deep_stack.h"
#include "syntax/fault.h"
#include "syntax/memory_pool.h"
#include "syntax/stack_guard.h"

namespace korvel::py {
namespace {

constexpr uint64_t DEFAULT_RECURSION_LIMIT = 128;

// The stack of a call that nests nothing (tokenize).
constexpr size_t SHALLOW_STACK = stack_for_levels(0);
// A parse document nests as deep as the parse that wrote it: at most the
// build's nesting.
constexpr size_t DOCUMENT_STACK = stack_for_levels(MAX_NESTING);

// The result text becomes a str; its buffer then goes back to the thread's
// pool for the next call.
PyObject* to_python(Outcome&& r) {
  if (!r) return raise_pending(r.error());
  PyObject* s = str_from_text(*r);
  give_back_output_buffer(std::move(*r));
  return s;
}

// The call of in_place_to_python run on a thread whose stack is `bytes`
// large. On the kept thread the text is written into a str of this
// thread's, which this thread makes and grows while it waits, or, short,
// into this thread's kept output buffer (caller_storage.h). On a thread started for the call alone, it is written
// into this thread's kept output buffer, which comes back here with the
// result (its pages are warm, and the buffer stays with the thread that
// keeps calling), and is copied into a str; so it is on the kept thread
// too unless `in_str_allowed` (a str made here, of the width of
// `wide_source`, as in_place_to_python makes one). `expected`: the stack the
// call is thought to reach (0: unknown). Out of line: the common call never
// takes it.
template <class Write>
[[gnu::noinline, gnu::cold]] PyObject* on_own_stack_to_python(size_t bytes, Write& write, bool in_str_allowed,
                                                             std::string_view wide_source = {},
                                                             size_t expected = 0) {
  std::optional<StrStorage> str;
  if (in_str_allowed) str.emplace(wide_source);
  std::string lent = take_output_buffer();
  std::optional<CallerStorage> into;
  Outcome text = with_stack(bytes, [&] {
    if (str && caller_waits()) {
      into.emplace(*str, lent);
      return write(&*into);
    }
    give_back_output_buffer(std::move(lent));
    return write(nullptr);
  }, expected);
  if (!into) return to_python(std::move(text));
  if (text && into->buffered()) return to_python(std::move(lent));
  give_back_output_buffer(std::move(lent));
  if (!text) return raise_pending(text.error());
  return str->release();
}

// A result text (a document, rendered SQL) written straight into the str
// returned when strs can be filled in place, else into the thread's buffer
// and copied. `write(into)` writes it into `into` (null: the buffer).
// `stack` is the native stack the call may need (deep_stack.h). The call
// runs here; where this thread has less left and a stack guard stopped
// something on the way (a statement parse_recovering records as failed, a
// layout format chose for want of stack, or the whole call), it runs again
// on a thread of its own with that stack, which must not touch Python
// (on_own_stack_to_python). So the outcome is the same on every thread, and
// input that nests within this thread's stack, the common case, never
// leaves it. `wide_source` is the text whose widest
// character the result holds where it is not ASCII (a document holds its
// source, and so, mostly, does SQL rendered or formatted of it; empty for
// ASCII): the str is made that wide at once, found when it is first written
// (a call that fails first writes nothing), and a text that turns out
// narrower is decoded into a str of its own.
// `levels` is how deep the text the call reads plainly nests: one that
// nests past what this thread holds goes to the other thread at once, rather
// than after a run here that would stop (nesting_estimate.h).
// A thread that holds `stack` but less than the kept thread's stack runs
// the call here and, where a guard stopped it all the same (a chain whose
// links a printer or the read-back took a frame each for), again on the kept
// thread, as any other thread would: one outcome whatever the caller's stack.
// `short_text`: the result is known to be short (that of a short source):
// it is written into the thread's buffer and copied into a str made at its
// length, which costs less than a str made at the writer's estimate and
// cut to the text (the cut asks the allocator again). Where the writer
// writes a constant (`HasConstant`: a parse document, whose resolver is
// most of it), the constant is left out of the buffer and copied straight
// into the str (str_parts.h), or into one of `kept`, the module's strs of
// the last such texts, that the caller has dropped.
template <bool HasConstant = false, class Write, class Levels>
PyObject* in_place_to_python(size_t stack, Write&& write, std::string_view wide_source, Levels&& levels,
                             bool short_text = false, KeptShortText* kept = nullptr) {
  const bool may_move = !stack_left_holds(stack);
  const bool may_run_again = may_move || !stack_left_holds(KEPT_THREAD_STACK);
  // A call that goes to the other thread at once is written into a str;
  // one run here first, which a guard stopped, into the buffer when it runs
  // again (what the common call keeps for after its run here stays short).
  auto on_own_stack = [&] { return on_own_stack_to_python(may_move ? stack : KEPT_THREAD_STACK, write, false); };
  if (may_move) {
    const size_t expected = levels() * LEVEL_STACK_TYPICAL + StackGuard::thread_reserve();
    if (!stack_left_holds(expected))
      return on_own_stack_to_python(stack, write, !short_text && ascii_fill_available(), wide_source, expected);
  }
  if (may_run_again) clear_stack_ran_out();
  if (!ascii_fill_available() || (short_text && !HasConstant)) {
    Outcome text = write(nullptr);
    if (may_run_again && stack_ran_out()) return on_own_stack();
    return to_python(std::move(text));
  }
  // `before_again`: what the storage gives up before the call runs again
  auto written_into = [&](auto& storage, auto&& before_again, auto&& release) -> PyObject* {
    Outcome doc = write(&storage);
    if (may_run_again && stack_ran_out()) {
      before_again();
      return on_own_stack();
    }
    if (!doc) return raise_pending(doc.error());
    return release();
  };
  if constexpr (HasConstant) {
    if (short_text) {
      BufferStorage storage;
      return written_into(storage, [&] { storage.let_go(); }, [&] { return storage.release(kept); });
    }
  }
  StrStorage storage(wide_source);
  return written_into(storage, [] {}, [&] { return storage.release(); });
}

// Runs a function body under the fault guard: no C++ exception crosses into
// the interpreter. The memory the call leaves to the thread goes on with the
// thread's state (thread_pools.h).
template <class Body>
PyObject* guarded(Body&& body) {
  note_thread_pools();
  try {
    return body();
  } catch (const InternalFault& f) {
    return raise_internal_fault(f.message.c_str());
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  } catch (const std::exception& e) {
    return raise_internal_fault(e.what());
  } catch (...) {
    return raise_internal_fault("unknown internal fault");
  }
}

// The step that reads SQL text raises its lone surrogate, if it holds one,
// as a lexical fault of the text (false, the error set); true when the text
// has none.
bool sql_readable(const Text& sql, ErrorClass cls = ErrorClass::SqlParseError) {
  if (!sql.surrogate()) [[likely]] return true;
  raise_pending(lone_surrogate_error(cls, sql.surrogate()->offset, sql.surrogate()->code_point));
  return false;
}

// The text whose widest character a result written of it holds: none for
// ASCII.
std::string_view wide_source(const Text& sql) { return sql.ascii() ? std::string_view{} : sql.utf8(); }

// Whether the token or parse document of `sql` is short enough, but for a
// parse document's resolver, to be copied into its str (in_place_to_python).
// (A short rendering gains nothing by the copy.)
bool short_source(const Text& sql) {
  constexpr size_t SHORT_SOURCE = 128;
  return sql.utf8().size() <= SHORT_SOURCE;
}

#define KORVEL_COLLECT(sig)                                             \
  PyObject* slot[MAX_PARAMS];                                           \
  if (!collect(sig, args, nargs, kwnames, slot)) return nullptr;

const Signature PARSE_SIG{"parse", {"sql", "dialect", "recursion_limit", "capture_trivia", "parse_float_as_decimal"}, 5, 1};
const Signature PARSE_RECOVERING_SIG{
    "parse_recovering", {"sql", "dialect", "recursion_limit", "capture_trivia", "parse_float_as_decimal"}, 5, 1};
const Signature TOKENIZE_SIG{"tokenize", {"sql", "dialect", "include_trivia"}, 3, 1};
const Signature RENDER_DOCUMENT_SIG{"render_document", {"document_json", "dialect", "mode"}, 3, 1};
const Signature RENDER_FRAGMENT_SIG{"render_fragment", {"document_json", "node_id", "dialect", "mode"}, 4, 2};
const Signature RENDER_SQL_SIG{"render_sql", {"sql", "dialect", "mode", "recursion_limit"}, 4, 1};
const Signature TRANSPILE_SIG{"transpile", {"sql", "source_dialect", "target_dialect", "recursion_limit"}, 4, 1};
const Signature FORMAT_SIG{"format", {"sql", "dialect", "indent_width", "max_line_length", "keyword_case"}, 5, 1};

// The dialect a call names (`given`), or the default one, which needs no
// look-up.
std::expected<Dialect, PendingError> dialect_named(const Text& name, bool given) {
  if (!given) return Dialect::Ansi;
  return resolve_dialect(name.utf8());
}

struct ParseArgs {
  Text sql;
  Text dialect{"ansi"};
  bool dialect_given = false;
  ParseOptions options;
};

bool convert_parse_args(const Signature& sig, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                        ParseArgs& a) {
  PyObject* slot[MAX_PARAMS];
  if (!collect(sig, args, nargs, kwnames, slot)) return false;
  if (!to_text(slot[0], "sql", a.sql)) return false;
  a.dialect_given = slot[1] != nullptr;
  if (slot[1] && !to_text(slot[1], "dialect", a.dialect)) return false;
  std::optional<uint64_t> limit;
  if (slot[2] && !to_optional_u64(slot[2], "recursion_limit", limit)) return false;
  a.options.recursion_limit = limit.value_or(DEFAULT_RECURSION_LIMIT);
  if (slot[3] && !to_flag(slot[3], "capture_trivia", a.options.capture_trivia)) return false;
  if (slot[4] && !to_flag(slot[4], "parse_float_as_decimal", a.options.parse_float_as_decimal)) return false;
  return true;
}

// The module's own state: the strs of its last short parse documents.
KeptShortText* kept_document(PyObject* module) { return static_cast<KeptShortText*>(PyModule_GetState(module)); }

PyObject* parse_common(PyObject* module, const Signature& sig, bool recovering, PyObject* const* args,
                       Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    ParseArgs a;
    if (!convert_parse_args(sig, args, nargs, kwnames, a)) return nullptr;
    auto dialect = dialect_named(a.dialect, a.dialect_given);
    if (!dialect) return raise_pending(dialect.error());
    if (!sql_readable(a.sql)) return nullptr;
    return in_place_to_python<true>(
        stack_for_levels(a.options.recursion_limit),
        [&](OutputStorage* into) { return parse_document(a.sql.utf8(), *dialect, a.options, recovering, into); },
        wide_source(a.sql), [&] { return nesting_estimate(a.sql.utf8()); }, short_source(a.sql),
        kept_document(module));
  });
}

PyObject* fn_parse(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return parse_common(module, PARSE_SIG, false, args, nargs, kwnames);
}

PyObject* fn_parse_recovering(PyObject* module, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return parse_common(module, PARSE_RECOVERING_SIG, true, args, nargs, kwnames);
}

PyObject* fn_supported_dialects(PyObject*, PyObject*) {
  return guarded([&]() -> PyObject* { return to_python(supported_dialects_document()); });
}

PyObject* fn_tokenize(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    KORVEL_COLLECT(TOKENIZE_SIG)
    Text sql, dialect_name{"ansi"};
    bool include_trivia = false;
    if (!to_text(slot[0], "sql", sql)) return nullptr;
    if (slot[1] && !to_text(slot[1], "dialect", dialect_name)) return nullptr;
    if (slot[2] && !to_flag(slot[2], "include_trivia", include_trivia)) return nullptr;
    auto dialect = dialect_named(dialect_name, slot[1] != nullptr);
    if (!dialect) return raise_pending(dialect.error());
    if (!sql_readable(sql, ErrorClass::LexError)) return nullptr;
    return in_place_to_python(
        SHALLOW_STACK, [&](OutputStorage* into) { return tokenize_document(sql.utf8(), *dialect, include_trivia, into); },
        wide_source(sql), [] { return uint64_t(0); }, short_source(sql));
  });
}

PyObject* fn_render_document(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    KORVEL_COLLECT(RENDER_DOCUMENT_SIG)
    // a document's lone surrogate is ill-formed text its reader refuses
    Text doc, dialect_name{"ansi"}, mode{"canonical"};
    if (!to_text(slot[0], "document_json", doc)) return nullptr;
    if (slot[1] && !to_text(slot[1], "dialect", dialect_name)) return nullptr;
    if (slot[2] && !to_text(slot[2], "mode", mode)) return nullptr;
    auto dialect = resolve_dialect(dialect_name.utf8());
    if (!dialect) return raise_pending(dialect.error());
    return in_place_to_python(DOCUMENT_STACK, [&](OutputStorage* into) {
      return render_document(doc.utf8(), *dialect, mode.utf8(), into);
    }, std::string_view{}, [&] { return document_nesting_estimate(doc.utf8()); });
  });
}

PyObject* fn_render_fragment(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    KORVEL_COLLECT(RENDER_FRAGMENT_SIG)
    Text doc, dialect_name{"ansi"}, mode{"canonical"};
    uint32_t node_id = 0;
    if (!to_text(slot[0], "document_json", doc)) return nullptr;
    if (!to_node_id(slot[1], "node_id", node_id)) return nullptr;
    if (slot[2] && !to_text(slot[2], "dialect", dialect_name)) return nullptr;
    if (slot[3] && !to_text(slot[3], "mode", mode)) return nullptr;
    auto dialect = resolve_dialect(dialect_name.utf8());
    if (!dialect) return raise_pending(dialect.error());
    return in_place_to_python(DOCUMENT_STACK, [&](OutputStorage* into) {
      return render_fragment(doc.utf8(), node_id, *dialect, mode.utf8(), into);
    }, std::string_view{}, [&] { return document_nesting_estimate(doc.utf8()); });
  });
}

PyObject* fn_render_sql(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    KORVEL_COLLECT(RENDER_SQL_SIG)
    Text sql, dialect_name{"ansi"}, mode{"canonical"};
    std::optional<uint64_t> limit;
    if (!to_text(slot[0], "sql", sql)) return nullptr;
    if (slot[1] && !to_text(slot[1], "dialect", dialect_name)) return nullptr;
    if (slot[2] && !to_text(slot[2], "mode", mode)) return nullptr;
    if (slot[3] && !to_optional_u64(slot[3], "recursion_limit", limit)) return nullptr;
    auto dialect = resolve_dialect(dialect_name.utf8());
    if (!dialect) return raise_pending(dialect.error());
    if (!sql_readable(sql)) return nullptr;
    return in_place_to_python(stack_for_levels(limit.value_or(DEFAULT_RECURSION_LIMIT)), [&](OutputStorage* into) {
      return render_sql(sql.utf8(), *dialect, mode.utf8(), limit.value_or(DEFAULT_RECURSION_LIMIT), into);
    }, wide_source(sql), [&] { return nesting_estimate(sql.utf8()); });
  });
}

PyObject* fn_transpile(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    KORVEL_COLLECT(TRANSPILE_SIG)
    Text sql, source_name{"ansi"}, target_name{"ansi"};
    std::optional<uint64_t> limit;
    if (!to_text(slot[0], "sql", sql)) return nullptr;
    if (slot[1] && !to_text(slot[1], "source_dialect", source_name)) return nullptr;
    if (slot[2] && !to_text(slot[2], "target_dialect", target_name)) return nullptr;
    if (slot[3] && !to_optional_u64(slot[3], "recursion_limit", limit)) return nullptr;
    auto source = resolve_dialect(source_name.utf8());
    if (!source) return raise_pending(source.error());
    auto target = resolve_dialect(target_name.utf8());
    if (!target) return raise_pending(target.error());
    if (!sql_readable(sql)) return nullptr;
    return in_place_to_python(stack_for_levels(limit.value_or(DEFAULT_RECURSION_LIMIT)), [&](OutputStorage* into) {
      return transpile(sql.utf8(), *source, *target, limit.value_or(DEFAULT_RECURSION_LIMIT), into);
    }, wide_source(sql), [&] { return nesting_estimate(sql.utf8()); });
  });
}

PyObject* fn_format(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return guarded([&]() -> PyObject* {
    KORVEL_COLLECT(FORMAT_SIG)
    Text sql, dialect_name{"ansi"}, keyword_case{"upper"};
    FormatOptions options;
    if (!to_text(slot[0], "sql", sql)) return nullptr;
    if (slot[1] && !to_text(slot[1], "dialect", dialect_name)) return nullptr;
    if (slot[2] && !to_u64(slot[2], "indent_width", options.indent_width)) return nullptr;
    if (slot[3] && !to_u64(slot[3], "max_line_length", options.max_line_length)) return nullptr;
    if (slot[4] && !to_text(slot[4], "keyword_case", keyword_case)) return nullptr;
    auto dialect = resolve_dialect(dialect_name.utf8());
    if (!dialect) return raise_pending(dialect.error());
    auto kc = resolve_keyword_case(keyword_case.utf8());
    if (!kc) return raise_pending(kc.error());
    options.keyword_case = *kc;
    if (!sql_readable(sql)) return nullptr;
    return in_place_to_python(
        stack_for_levels(DEFAULT_RECURSION_LIMIT),
        [&](OutputStorage* into) { return format_sql(sql.utf8(), *dialect, options, into); }, wide_source(sql),
        [&] { return nesting_estimate(sql.utf8()); });
  });
}

#define FASTCALL(f) reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(f))

PyMethodDef FUNCTIONS[] = {
    {"parse", FASTCALL(fn_parse), METH_FASTCALL | METH_KEYWORDS,
     "parse(sql, dialect=\"ansi\", recursion_limit=None, capture_trivia=False, parse_float_as_decimal=False)\n--\n\n"},
    {"parse_recovering", FASTCALL(fn_parse_recovering), METH_FASTCALL | METH_KEYWORDS,
     "parse_recovering(sql, dialect=\"ansi\", recursion_limit=None, capture_trivia=False, "
     "parse_float_as_decimal=False)\n--\n\n"},
    {"supported_dialects", fn_supported_dialects, METH_NOARGS, "supported_dialects()\n--\n\n"},
    {"tokenize", FASTCALL(fn_tokenize), METH_FASTCALL | METH_KEYWORDS,
     "tokenize(sql, dialect=\"ansi\", include_trivia=False)\n--\n\n"},
    {"render_document", FASTCALL(fn_render_document), METH_FASTCALL | METH_KEYWORDS,
     "render_document(document_json, dialect=\"ansi\", mode=\"canonical\")\n--\n\n"},
    {"render_fragment", FASTCALL(fn_render_fragment), METH_FASTCALL | METH_KEYWORDS,
     "render_fragment(document_json, node_id, dialect=\"ansi\", mode=\"canonical\")\n--\n\n"
     "Render a single sub-node of a serialized parse document, selected by node id.\n\n"
     "The fragment counterpart of [`render_document`]: only standalone-renderable node\n"
     "kinds (a complete expression, query, statement, or data type) resolve; any other\n"
     "id raises `UnsupportedNodeRenderError` (not a `ValueError`) rather than emitting\n"
     "misleading SQL from a context-dependent node. Like `render_document`, it is always available in the extension: it depends on\n"
     "no optional build feature."},
    {"render_sql", FASTCALL(fn_render_sql), METH_FASTCALL | METH_KEYWORDS,
     "render_sql(sql, dialect=\"ansi\", mode=\"canonical\", recursion_limit=None)\n--\n\n"},
    {"transpile", FASTCALL(fn_transpile), METH_FASTCALL | METH_KEYWORDS,
     "transpile(sql, source_dialect=\"ansi\", target_dialect=\"ansi\", recursion_limit=None)\n--\n\n"},
    {"format", FASTCALL(fn_format), METH_FASTCALL | METH_KEYWORDS,
     "format(sql, dialect=\"ansi\", indent_width=2, max_line_length=80, keyword_case=\"upper\")\n--\n\n"
     "Pretty-print `sql` under `dialect` with the v1 style knobs (feature\n"
     "`document-render`). `keyword_case` is `upper` / `lower` / `preserve`.\n\n"
     "Preview, not a full-fidelity formatter: nested-expression/subquery layout and\n"
     "comment placement carry documented limitations (see the `korvel::format`\n"
     "module docs). Output always re-parses to the same tree and no comment is dropped."},
};

// Adds the attribute and appends its name to the module's __all__.
int add(PyObject* module, const char* name, PyObject* value) {
  if (!value) return -1;
  PyObject* all = PyObject_GetAttrString(module, "__all__");
  if (!all) {
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) {
      Py_DECREF(value);
      return -1;
    }
    PyErr_Clear();
    all = PyList_New(0);
    if (!all || PyObject_SetAttrString(module, "__all__", all) < 0) {
      Py_XDECREF(all);
      Py_DECREF(value);
      return -1;
    }
  } else if (!PyList_Check(all)) {
    Py_DECREF(all);
    Py_DECREF(value);
    PyErr_SetString(PyExc_TypeError, "`__all__` must be a list");
    return -1;
  }
  PyObject* n = PyUnicode_FromString(name);
  int rc = n ? PyList_Append(all, n) : -1;
  Py_XDECREF(n);
  Py_DECREF(all);
  if (rc == 0) rc = PyObject_SetAttrString(module, name, value);
  Py_DECREF(value);
  return rc;
}

int exec_module(PyObject* module) {
  if (!PyModule_Check(module)) {
    PyErr_SetString(PyExc_TypeError, "expected a module object");
    return -1;
  }
  probe_ascii_fill();
  new (PyModule_GetState(module)) KeptShortText();
  if (add(module, "__version__", PyUnicode_FromString("1.0.0")) < 0) return -1;
  if (add(module, "__schema_version__", PyLong_FromLong(1)) < 0) return -1;
  PyObject* name = PyModule_GetNameObject(module);
  if (!name) return -1;
  for (PyMethodDef& def : FUNCTIONS) {
    PyObject* f = PyCFunction_NewEx(&def, module, name);
    if (add(module, def.ml_name, f) < 0) {
      Py_DECREF(name);
      return -1;
    }
  }
  Py_DECREF(name);
  return 0;
}

PyModuleDef_Slot SLOTS[] = {
    {Py_mod_exec, reinterpret_cast<void*>(exec_module)},
    {0, nullptr},
};

int clear_module(PyObject* module) {
  if (KeptShortText* kept = kept_document(module)) kept->clear();
  return 0;
}

void free_module(void* module) { clear_module(static_cast<PyObject*>(module)); }

// (nothing runs when the state goes but clear_module)
static_assert(std::is_trivially_destructible_v<KeptShortText>);
PyModuleDef MODULE = {
    PyModuleDef_HEAD_INIT, "_native", "", sizeof(KeptShortText), nullptr, SLOTS, nullptr, clear_module, free_module,
};

}  // namespace
}  // namespace korvel::py

extern "C" __attribute__((visibility("default"))) PyObject* PyInit__native() {
  return PyModuleDef_Init(&korvel::py::MODULE);
}
