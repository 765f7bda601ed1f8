#pragma once

extern "C" {
#include <lua.h>
}

// The suffixes of precompiled and source files (vela_lua_loader::...).
struct vela_lua_loader {
    static const char* const BYTECODE_FILE_EXT;
    static const char* const NOT_BYTECODE_FILE_EXT;
};

// The engine's package searcher: maps the module name (argument 1) to
// relative file names ending in ".lua" in the search folders of the stack
// whose state it runs in (the resource folders, then those added with
// addSearchPath; package.path is not read, so scripts cannot widen them),
// reads the first that exists through the data-file reader (descrambled when
// the shipped files are scrambled) and compiles it with that stack. Names
// that are absolute, contain ".." or a backslash are refused; no ".luac" file
// is looked for, since precompiled chunks are refused. Returns one value: the
// compiled chunk, the compiler's message, or (when nothing was read) the
// package table, which require passes over.
int vela_lua_loader(lua_State* L);
