# Turns resource files into a C++ source: one byte array per file and the
# table that tapestro_resources() returns.
#
#   cmake -DOUTPUT=out.cpp "-DENTRIES=type|name|file;..." -P embed_resources.cmake
#
# type is dialog, bitmap or icon; a name made of digits is a resource number.

string(REPEAT "0x..," 16 sixteen_bytes)
set(arrays "")
set(rows "")
set(index 0)
foreach(entry IN LISTS ENTRIES)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 type)
    list(GET fields 1 name)
    list(GET fields 2 file)

    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" hex_length)
    if(hex_length EQUAL 0)
        message(FATAL_ERROR "embed_resources: ${file} is empty")
    endif()
    # Sixteen bytes to a line, each as 0xNN.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(${sixteen_bytes})" "\\1\n    " bytes "${bytes}")
    string(STRIP "${bytes}" bytes)
    get_filename_component(file_name "${file}" NAME)
    string(APPEND arrays "// ${file_name}\nconst std::uint8_t resource_${index}[] = {\n    ${bytes}\n};\n\n")

    if(name MATCHES "^[0-9]+$")
        string(APPEND rows "    {win16::ResourceType::${type}, nullptr, ${name}, resource_${index}},\n")
    else()
        string(APPEND rows "    {win16::ResourceType::${type}, \"${name}\", 0, resource_${index}},\n")
    endif()
    math(EXPR index "${index} + 1")
endforeach()

set(source "// Generated from res/ by cmake/embed_resources.cmake at build time.
#include \"tapestro_resources.h\"

namespace {

${arrays}const win16::Resource table[] = {
${rows}};

}  // namespace

std::span<const win16::Resource> tapestro_resources() { return table; }
")

# Rewritten only when it changes, so an unchanged resource recompiles nothing.
file(WRITE "${OUTPUT}.tmp" "${source}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
