// The bank statement files of a month on an embedded database: the statement of a bank account
// with a reversal, the error list, the final message and a failure that leaves no file.
#include "core/message_service.h"
#include "platform/text/text.h"
#include "registration/journal_list.h"
#include "registration/jpk_wb.h"

#include "books_fixture.h"
#include "save_helpers.h"
#include "test_support.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace text = platform::text;
using registration::Eksport_JPK_WB;

std::string Czytaj(const fs::path& plik)
{
    std::ifstream we(plik, std::ios::binary);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

class Bank_JPK_WB : public ::testing::Test {
protected:
    void SetUp() override
    {
        using tests::Linia_Testowa;
        tests::Ustaw_Dziennik(k, {"F", "130", "Z"});
        ASSERT_TRUE(tests::Zapisz(k, tests::Dokument(1, {{"1000.50", "130", "201/00001"}}, "", 1)).wynik ==
                    registration::Wynik_Zapisu::Zapisany);
        ASSERT_TRUE(tests::Zapisz(k, tests::Dokument(1, {{"200.00", "130", "201/00002"}, {"50.25", "401", "130"}}, "", 3))
                        .wynik == registration::Wynik_Zapisu::Zapisany);
        ASSERT_TRUE(tests::Zapisz(k, tests::Dokument(2, {{"100.00", "130", "201/00001"}, {"-100.00", "401", "130"}}, "", 1))
                        .wynik == registration::Wynik_Zapisu::Zapisany);
        k.Wykonaj("update FJ_DOK3 set K_NAZ = 'Alfa & Syn', OPIS1 = ? where NUMDOK = 1 and NUMPOZ = 1",
                  {std::string("Wpłata <zaliczki>")});
        k.Wykonaj("update FJ_DOK3 set K_NAZ = '' where NUMDOK = 1 and NUMPOZ = 3");
        k.Wykonaj("update FJ_DOK3 set K_NAZ = 'Gamma' where NUMDOK = 2");
        folder = tests::fresh_folder("jpk_wb");
        std::ofstream(folder / "jpk.ini", std::ios::binary)
            << "[JPK]\nwarfor=4\ncelzlo=2\nkodurz=1471\nwojewo=mazowieckie\npowiat=warszawski\ngmina=Testowa\n"
               "ulica=Polna\nnrdomu=5\nmiejsc=Warszawa\nkodpocz=00-950\npoczta=Warszawa\n";
        std::ofstream(folder / "BANK_JPK.TXT", std::ios::binary) << "130=12345678901234567890123456\r\n";
        k.stan.nip = "525-000-10-09";
        k.stan.nzwpe1 = "Gmina Testowa";
        k.stan.nzwpe2 = "Urząd Gminy A&B";
        k.stan.regon = "123456785";
        k.stan.Obro = "N";
        k.stan.Typ_Dziennika = "F";
        lista.Lista_Kont_Wiodacych(*k.baza, 3);
        k.sprawdzanie.Otworz_Zapytania(*k.baza);
    }

    std::unique_ptr<Eksport_JPK_WB> Eksport()
    {
        auto e = std::make_unique<Eksport_JPK_WB>(k.kontekst, lista, folder);
        e->Zegar = [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 15, 30)); };
        return e;
    }

    fs::path Plik() const { return folder / "JPK" / "JPK_WB_2024-04-02_130.XML"; }

    tests::Ksiegi k;
    registration::Lista_Dziennikow lista;
    fs::path folder;
};

TEST_F(Bank_JPK_WB, WritesOneValidFilePerBankAccountWithRows)
{
    core::Skrypt_Komunikatow skrypt([](const std::string& opis) { ADD_FAILURE() << opis; });
    skrypt.Ok();
    auto e = Eksport();
    ASSERT_EQ(e->Uruchom(), Eksport_JPK_WB::Wynik::Zapisany);
    const std::string xml = Czytaj(Plik());
    EXPECT_NE(xml.find("<WariantFormularza>1</WariantFormularza>\r\n<CelZlozenia>1</CelZlozenia>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("<NumerRachunku>PL12345678901234567890123456</NumerRachunku>\r\n"), std::string::npos);
    EXPECT_NE(xml.find("<SaldoKoncowe>1350.25</SaldoKoncowe>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<NazwaPodmiotu>Alfa i Syn</NazwaPodmiotu>"), std::string::npos);
    EXPECT_NE(xml.find("<OpisOperacji>1/1 Wpłata &lt;zaliczki&gt;</OpisOperacji>"), std::string::npos);
    EXPECT_NE(xml.find("<KwotaOperacji>200</KwotaOperacji>\r\n<SaldoOperacji>1350.25</SaldoOperacji>"),
              std::string::npos);
    EXPECT_NE(xml.find("<LiczbaWierszy>3</LiczbaWierszy>\r\n<SumaObciazen>-49.75</SumaObciazen>\r\n"
                       "<SumaUznan>1300.5</SumaUznan>"),
              std::string::npos);
    EXPECT_TRUE(xml.ends_with("</WyciagCtrl>\r\n</JPK>\r\n"));
    const std::string bledy = text::decode(Czytaj(folder / "JPK_WB.TXT"), text::CodePage::Windows1250);
    EXPECT_EQ(bledy,
              "Wykaz błędów znalezionych w pliku danych dla JPK_WB:\r\n"
              "Brak nazwy Podmiotu/Kontrahenta 130 1/3\r\n"
              "Brak operacji na rachunku dla konta 135/01\r\n"
              "Brak operacji na rachunku dla konta 135/02\r\n");
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Uwaga, w katalogu programu księgowego : [" + folder.string() +
                                                        "/JPK/]\rpowstał plik typu JPK o nazwie :\r"
                                                        "[JPK_WB_2024-04-02_130.XML]\rStruktura nr 2\r"
                                                        "zaznacz pole [Pokaż błędy JPK_WB], celem zobaczenia błędów"});
    const fs::path schemat = tests::shared_dir() / "schemas" / "JPK_WB_1" / "Schemat_JPK_WB(1)_v1-0.xsd";
    if (tests::shared_dir().empty() || !fs::exists(schemat)) {
        GTEST_SKIP() << "no schema folder " << (tests::shared_dir() / "schemas").string();
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("xmllint", {"--nonet", "--noout", "--schema", QString::fromStdString(schemat.string()),
                        QString::fromStdString(Plik().string())});
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}

TEST_F(Bank_JPK_WB, AFailureLeavesTheEarlierFileAndNoNewOne)
{
    fs::create_directories(folder / "JPK");
    std::ofstream(Plik(), std::ios::binary) << "earlier";
    core::Skrypt_Komunikatow skrypt([](const std::string& opis) { ADD_FAILURE() << opis; });
    skrypt.Ok();
    auto e = Eksport();
    e->Przed_Kontem = [](std::string_view konto) {
        if (konto == "135/01")
            throw core::Blad("read failed");
    };
    EXPECT_EQ(e->Uruchom(), Eksport_JPK_WB::Wynik::Blad);
    EXPECT_EQ(Czytaj(Plik()), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "JPK"), fs::directory_iterator()), 1);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"read failed"});
}

}  // namespace
