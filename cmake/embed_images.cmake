# Writes a C++ file that compiles image files into the program and registers them by id, as a
# resource compiler would: cmake -DOUT=<file.cpp> -DITEMS=<kind:id:path|...> -P embed_images.cmake
# kind is icon (an ICO file) or bitmap.
string(REPLACE "|" ";" items "${ITEMS}")
set(body "")
set(calls "")
foreach(item IN LISTS items)
  string(REPLACE ":" ";" parts "${item}")
  list(GET parts 0 kind)
  list(GET parts 1 id)
  list(GET parts 2 path)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
  string(APPEND body "const unsigned char k${kind}${id}[] = {\n    ${bytes}\n};\n")
  if(kind STREQUAL "icon")
    string(APPEND calls "        RegisterIconData(${id}, k${kind}${id}, sizeof k${kind}${id});\n")
  else()
    string(APPEND calls "        RegisterBitmapData(${id}, k${kind}${id}, sizeof k${kind}${id});\n")
  endif()
endforeach()
file(WRITE "${OUT}.tmp"
  "// Generated from resources/icons/ at build time; do not edit.\n"
  "#include \"platform/ui/resource.h\"\n\nnamespace {\n${body}\n"
  "const struct Registration {\n    Registration() {\n${calls}    }\n} registration;\n}  // namespace\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
