# Writes OUTPUT: one std::string_view per NAME=FILE of INPUTS (FILE below BASE), the file's bytes.
set(text "// Made by EmbedAssets.cmake from the page's files.\n#include \"WebAssets.h\"\n\n")
foreach(item ${INPUTS})
  string(REGEX MATCH "^([A-Za-z]+)=(.*)$" matched "${item}")
  set(name ${CMAKE_MATCH_1})
  file(READ ${BASE}/${CMAKE_MATCH_2} bytes HEX)
  string(LENGTH "${bytes}" hex_length)
  math(EXPR length "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
  string(APPEND text "static constexpr char ${name}Bytes[] = {${bytes}};\n"
                     "const std::string_view ${name}(${name}Bytes, ${length});\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "${text}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
