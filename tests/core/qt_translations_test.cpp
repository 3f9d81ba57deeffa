// Qt's own buttons and dialogs speak Polish once the program has loaded Qt's translation.
#include "core/qt_translations.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tests {
namespace {

TEST(Tlumaczenia_Qt, TheStandardButtonsReadTakNieAnuluj)
{
    QTranslator* t = core::Wczytaj_Tlumaczenia_Qt(nullptr);
    ASSERT_NE(t, nullptr) << "Qt's Polish translation (qt6-translations-l10n) is not installed";
    {
        QMessageBox box(QMessageBox::Question, "MOXU", "Czy koniec pracy ?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Tak");
        EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Nie");
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Anuluj");
        EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove('&'), "OK");
    }
    // The other tests of this program read the boxes untranslated.
    QCoreApplication::removeTranslator(t);
    delete t;
    QMessageBox box(QMessageBox::Question, "MOXU", "?", QMessageBox::Yes);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Yes");
}

}  // namespace
}  // namespace tests
