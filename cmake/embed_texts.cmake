# Writes a C++ file that compiles the shipped language files into the program, found by their
# path relative to the program folder:
# cmake -DOUT=<file.cpp> -DITEMS=<relative path=file|...> -P embed_texts.cmake
include(${CMAKE_CURRENT_LIST_DIR}/embed_bytes.cmake)
string(REPLACE "|" ";" items "${ITEMS}")
set(body "")
set(lookups "")
set(n 0)
foreach(item IN LISTS items)
  string(FIND "${item}" "=" eq)
  string(SUBSTRING "${item}" 0 ${eq} name)
  math(EXPR from "${eq} + 1")
  string(SUBSTRING "${item}" ${from} -1 path)
  embed_bytes(array kFile${n} "${path}")
  string(APPEND body "${array}")
  string(APPEND lookups "    if (relative_path == \"${name}\") return {reinterpret_cast<const char*>(kFile${n}), sizeof kFile${n}};\n")
  math(EXPR n "${n} + 1")
endforeach()
string(CONCAT text
  "// Generated from resources/language/ at build time; do not edit.\n"
  "#include \"store/builtin_language.h\"\n\nnamespace {\n${body}}  // namespace\n\n"
  "std::string_view BuiltInLanguageFile(std::string_view relative_path) {\n${lookups}    return {};\n}\n")
write_if_changed("${OUT}" "${text}")
