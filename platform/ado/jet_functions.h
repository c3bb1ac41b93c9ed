#pragma once
// Jet's Left and Right as engine functions: characters, not bytes; a count past the end gives the
// whole text; NULL text gives NULL; a negative or NULL count is an error, as in Jet.

struct sqlite3;

namespace plat::ado {

int register_jet_functions(sqlite3* db);

}  // namespace plat::ado
