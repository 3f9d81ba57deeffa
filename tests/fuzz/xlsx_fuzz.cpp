// Workbooks handed over by users: the reader takes any bytes as a file and either reads them
// or throws; it never crashes.
#include "platform/spreadsheet/xlsx_reader.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path plik =
        std::filesystem::temp_directory_path() / ("moxu-fuzz-" + std::to_string(::getpid()) + ".xlsx");
    {
        std::ofstream f(plik, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    try {
        (void)platform::spreadsheet::read_workbook(plik);
    } catch (const std::exception&) {
    }
    return 0;
}
