# Turns the button pictures (PNG) into constant byte arrays of the module: data only, nothing that
# runs when the module is mapped.
set(text "#include <cstddef>\nnamespace equandel {\n")
foreach(number IN ITEMS 131 132 134)
  file(READ ${IMAGES}/${number}.png hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND text "extern const unsigned char Obraz_${number}[] = {${bytes}};\n"
                     "extern const std::size_t Obraz_${number}_Rozmiar = ${size};\n")
endforeach()
string(APPEND text "}  // namespace equandel\n")
file(WRITE ${OUTPUT} "${text}")
