# Turns schema.sql into a C++ source holding it as one raw string.
file(READ ${INPUT} content)
file(WRITE ${OUTPUT} "#include <string_view>\nnamespace core {\nstd::string_view schema_script()\n{\n    static const char text[] = R\"moxu_schema(${content})moxu_schema\";\n    return std::string_view(text, sizeof(text) - 1);\n}\n}  // namespace core\n")
