// Archives: raw entry names without the UTF-8 flag, deflate, contents read back, replacement of
// an older archive, and a missing folder refused with nothing left behind.
#include "platform/zip/zip_archive.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

void zapisz(const fs::path& p, const std::string& b)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << b;
}

TEST(ZipArchive, EntriesKeepTheirRawNamesAndContents)
{
    const fs::path d = tests::fresh_folder("zip");
    zapisz(d / "a.csv", "\"101\"|\"Kasa\"\r\n");
    zapisz(d / "b.csv", std::string(5000, 'x'));
    zapisz(d / "out.zip", "stare");
    {
        platform::zip::Archive_Writer w(d / "out.zip");
        w.add_file(d / "a.csv", "E\\a.csv");
        w.add_file(d / "b.csv", "E\\\xa5" "b.csv");  // CP852 byte of a Polish letter
        w.close();
    }
    const auto e = platform::zip::read_entries(d / "out.zip");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].name, "E\\a.csv");
    EXPECT_EQ(e[1].name, "E\\\xa5" "b.csv");
    for (const auto& x : e) {
        EXPECT_EQ(x.method, 8);
        EXPECT_FALSE(x.utf8_flag);
    }
    EXPECT_EQ(e[0].content, "\"101\"|\"Kasa\"\r\n");
    EXPECT_EQ(e[1].content, std::string(5000, 'x'));
}

TEST(ZipArchive, AMissingFolderIsRefusedAndNothingIsMade)
{
    const fs::path d = tests::fresh_folder("zip");
    zapisz(d / "a.csv", "x");
    zapisz(d / "YBN", "plain file");
    EXPECT_THROW(
        {
            platform::zip::Archive_Writer w(d / "YBN" / "out.zip");
            w.add_file(d / "a.csv", "a.csv");
            w.close();
        },
        platform::zip::Zip_Error);
    EXPECT_EQ(fs::file_size(d / "YBN"), 10u);
}

}  // namespace
