# Shared by the scripts that compile files into the program (embed_images, embed_texts).

# A C++ array of the file's bytes: "const unsigned char <array>[] = {...};" in <var>.
function(embed_bytes var array path)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
  set(${var} "const unsigned char ${array}[] = {\n    ${bytes}\n};\n" PARENT_SCOPE)
endfunction()

# Writes the text to the file only when it changes, so that its compile is not run again.
function(write_if_changed path text)
  file(WRITE "${path}.tmp" "${text}")
  file(COPY_FILE "${path}.tmp" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.tmp")
endfunction()
