// What one entry adds to the turnovers, and the turnover columns it may name.
#include "books_fixture.h"
#include "core/routines.h"
#include "registration/turnover_contribution.h"
#include "registration/turnover_update.h"

#include <gtest/gtest.h>

using registration::Dokument_Obrotow;
using tests::Zl;

TEST(Udzial_W_Obrotach, Wpisy)
{
    tests::Ksiegi k;
    const Dokument_Obrotow S{"S", ".", std::nullopt};
    const Dokument_Obrotow F101{"F", "101", std::nullopt};
    const Dokument_Obrotow F130{"F", "130", std::nullopt};
    const Dokument_Obrotow F135{"F", "135/02", std::nullopt};
    const Dokument_Obrotow Waluta45{"Z", ".", 4.5L};
    const Dokument_Obrotow Waluta42345{"Z", ".", 4.2345L};
    struct Przypadek {
        const char* nazwa;
        Dokument_Obrotow dokument;
        const char* poprzednie;  // account checked just before (a stale result must not leak)
        const char *strona, *konto, *kwota;
        std::optional<const char*> udzial;
    };
    const std::vector<Przypadek> przypadki = {
        {"zwykly wpis", S, "", "W", "401", "100.00", "100.00"},
        {"linia VAT", S, "", "V", "300/01", "100.00", std::nullopt},
        {"puste konto", S, "", "M", "   ", "100.00", std::nullopt},
        {"kasa w dzienniku S liczy sie", S, "", "W", "101", "100.00", "100.00"},
        {"wlasne konto wiodace", F101, "", "M", "101", "100.00", "100.00"},
        {"cudzy bank w dzienniku kasy", F101, "", "W", "130", "100.00", std::nullopt},
        {"konto grupy 1 bez rejestru", F101, "", "W", "139", "100.00", "100.00"},
        {"inna pozycja ukladu", F135, "", "W", "135/01", "20.00", std::nullopt},
        {"wlasna pozycja ukladu", F135, "", "M", "135/02", "20.00", "20.00"},
        {"nieznane konto po koncie kasowym", F130, "101", "M", "1999", "100.00", "100.00"},
        {"kurs 4,5", Waluta45, "", "W", "401", "100.00", "450.00"},
        {"kurs 4,2345 zaokraglony", Waluta42345, "", "M", "201/00001", "100.01", "423.49"},
        {"ujemna kwota zaokraglona od zera", Waluta42345, "", "M", "201/00001", "-100.01", "-423.49"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (*p.poprzednie)
            k.sprawdzanie.Konto_OK(p.poprzednie);
        const auto u = registration::Udzial_W_Obrotach(k.sprawdzanie, p.dokument, p.strona, p.konto, Zl(p.kwota));
        ASSERT_EQ(u.has_value(), p.udzial.has_value());
        if (u) {
            EXPECT_EQ(*u, Zl(*p.udzial));
        }
    }
}

TEST(Udzial_W_Obrotach, Kurs_Dokumentu)
{
    EXPECT_EQ(registration::Dokument_Obrotow_Z("S", ".", core::Drugi_Opis("opis"))->kurs_waluty, std::nullopt);
    core::Drugi_Opis walutowy;
    walutowy.Zaznacz_Walute("4,25", 0, "EUR");
    EXPECT_EQ(registration::Dokument_Obrotow_Z("S", ".", walutowy)->kurs_waluty, 4.25L);
    core::Drugi_Opis zly(std::string(95, ' ') + "0EUR$");
    EXPECT_FALSE(registration::Dokument_Obrotow_Z("S", ".", zly).has_value());
    EXPECT_EQ(registration::Przelicz(Zl("100.00"), 4.25L), Zl("425.00"));
    EXPECT_EQ(registration::Przelicz(Zl("0.01"), std::nullopt), Zl("0.01"));
}

TEST(Udzial_W_Obrotach, Kolumny_Tylko_Ze_Sprawdzonych_Wartosci)
{
    EXPECT_EQ(registration::Kolumna_Obrotow(3, "W"), "SUMOB31");
    EXPECT_EQ(registration::Kolumna_Obrotow(12, "M"), "SUMOB122");
    EXPECT_EQ(registration::Kolumna_Obrotow(0, "W"), "SUMOB01");
    EXPECT_EQ(registration::Kolumna_Obrotow(0, "M"), "SUMOB02");
    EXPECT_THROW(registration::Kolumna_Obrotow(-1, "W"), core::Blad);
    EXPECT_THROW(registration::Kolumna_Obrotow(13, "M"), core::Blad);
    EXPECT_THROW(registration::Kolumna_Obrotow(3, "V"), core::Blad);
    EXPECT_THROW(registration::Kolumna_Obrotow(3, "W'; drop table FJ_OBR; --"), core::Blad);
}
