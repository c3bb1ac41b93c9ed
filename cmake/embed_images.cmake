# Writes a C++ file that compiles image files into the program and registers them by id, as a
# resource compiler would: cmake -DOUT=<file.cpp> -DITEMS=<kind:id:path|...> -P embed_images.cmake
# kind is icon (an ICO file) or bitmap.
include(${CMAKE_CURRENT_LIST_DIR}/embed_bytes.cmake)
string(REPLACE "|" ";" items "${ITEMS}")
set(body "")
set(calls "")
foreach(item IN LISTS items)
  string(REPLACE ":" ";" parts "${item}")
  list(GET parts 0 kind)
  list(GET parts 1 id)
  list(GET parts 2 path)
  embed_bytes(array k${kind}${id} "${path}")
  string(APPEND body "${array}")
  if(kind STREQUAL "icon")
    string(APPEND calls "        RegisterIconData(${id}, k${kind}${id}, sizeof k${kind}${id});\n")
  else()
    string(APPEND calls "        RegisterBitmapData(${id}, k${kind}${id}, sizeof k${kind}${id});\n")
  endif()
endforeach()
string(CONCAT text
  "// Generated from resources/icons/ at build time; do not edit.\n"
  "#include \"platform/ui/resource.h\"\n\nnamespace {\n${body}\n"
  "const struct Registration {\n    Registration() {\n${calls}    }\n} registration;\n}  // namespace\n")
write_if_changed("${OUT}" "${text}")
