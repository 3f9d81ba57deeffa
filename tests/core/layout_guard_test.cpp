// The layout guard of the smoke tests, and the fitting of fixed-position windows to the font: a
// window drawn for a smaller font cuts its texts and piles its controls up until it is fitted.
#include "core/font_fit.h"
#include "layout_guard.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace tests {
namespace {

bool Zawiera(const std::vector<std::string>& bledy, const std::string& fragment)
{
    for (const std::string& b : bledy)
        if (b.find(fragment) != std::string::npos)
            return true;
    return false;
}

// A window drawn for a font of 6 pixels a character, as an older desktop had.
struct Ciasne_Okno {
    QDialog okno;
    QLabel* etykieta;
    QLineEdit* pole;
    QCheckBox* pole_wyboru;
    QPushButton* przycisk;
    QGroupBox* grupa;
    QLabel* w_grupie;
    QTableView* tabela;

    Ciasne_Okno()
    {
        okno.setObjectName("Ciasne");
        okno.resize(300, 200);
        etykieta = new QLabel("Nr Dokumentu", &okno);
        etykieta->setObjectName("Label7");
        etykieta->setGeometry(8, 10, 60, 13);
        pole = new QLineEdit(&okno);
        pole->setObjectName("Edit5");
        pole->setGeometry(70, 8, 100, 21);
        pole_wyboru = new QCheckBox("Zrobiono przelew", &okno);
        pole_wyboru->setObjectName("CheckBox2");
        pole_wyboru->setGeometry(172, 8, 90, 17);
        przycisk = new QPushButton("System Wydatki/Z Budżetowe", &okno);
        przycisk->setObjectName("BitBtn7");
        przycisk->setGeometry(8, 40, 120, 22);
        grupa = new QGroupBox("Rodz.kont", &okno);
        grupa->setObjectName("GroupBox1");
        grupa->setGeometry(8, 70, 40, 40);
        w_grupie = new QLabel("Konta Bilansowe", grupa);
        w_grupie->setObjectName("Label1");
        w_grupie->setGeometry(4, 16, 30, 13);
        auto* model = new QStandardItemModel(1, 2, &okno);
        model->setHorizontalHeaderLabels({"Num.Ukł.", "Rej.Fin."});
        tabela = new QTableView(&okno);
        tabela->setObjectName("DBGrid1");
        tabela->setModel(model);
        tabela->setGeometry(60, 70, 200, 100);
        tabela->horizontalHeader()->resizeSection(0, 20);
        tabela->horizontalHeader()->resizeSection(1, 20);
    }
};

TEST(Straznik_Ukladu, NamesEveryCutTextAndEveryOverlap)
{
    Ciasne_Okno c;
    c.okno.show();
    const auto bledy = Bledy_Ukladu(&c.okno);
    EXPECT_TRUE(Zawiera(bledy, "Ciasne/Label7: the text \"Nr Dokumentu\""));
    EXPECT_TRUE(Zawiera(bledy, "Ciasne/CheckBox2: the text \"Zrobiono przelew\""));
    EXPECT_TRUE(Zawiera(bledy, "Ciasne/BitBtn7: the text \"System Wydatki/Z Budżetowe\""));
    EXPECT_TRUE(Zawiera(bledy, "Ciasne/GroupBox1: the title \"Rodz.kont\""));
    EXPECT_TRUE(Zawiera(bledy, "Ciasne/GroupBox1/Label1: the text \"Konta Bilansowe\""));
    EXPECT_TRUE(Zawiera(bledy, "DBGrid1/QHeaderView: the column title \"Num.Ukł.\""));
    EXPECT_TRUE(Zawiera(bledy, "column title \"Rej.Fin.\""));
    EXPECT_FALSE(Zawiera(bledy, "Edit5")) << "an edit field's own text scrolls; it is not checked";

    // Overlapping siblings and a control reaching out of the window.
    QDialog d;
    d.setObjectName("Nakladki");
    d.resize(200, 100);
    auto* a = new QLineEdit(&d);
    a->setObjectName("Edit1");
    a->setGeometry(10, 10, 100, 21);
    auto* b = new QLineEdit(&d);
    b->setObjectName("Edit2");
    b->setGeometry(100, 20, 60, 21);
    auto* poza = new QLineEdit(&d);
    poza->setObjectName("Edit3");
    poza->setGeometry(150, 80, 80, 21);
    d.show();
    const auto n = Bledy_Ukladu(&d);
    EXPECT_TRUE(Zawiera(n, "Nakladki/Edit1 overlaps Edit2"));
    EXPECT_TRUE(Zawiera(n, "Nakladki/Edit3 reaches out of its parent"));
    EXPECT_EQ(n.size(), 2u);

    // A hidden control is not on the screen and overlaps nothing.
    b->hide();
    poza->hide();
    EXPECT_TRUE(Bledy_Ukladu(&d).empty());
}

TEST(Straznik_Ukladu, AWindowFittedToItsFontPassesAndKeepsItsRows)
{
    Ciasne_Okno c;
    c.tabela->horizontalHeader()->resizeSection(0, 80);
    c.tabela->horizontalHeader()->resizeSection(1, 80);
    core::Dopasuj_Do_Czcionki(&c.okno);
    c.okno.show();
    const auto bledy = Bledy_Ukladu(&c.okno);
    for (const std::string& b : bledy)
        ADD_FAILURE() << b;
    // The row of the number keeps its order and its level; the button stays under it.
    EXPECT_LT(c.etykieta->geometry().right(), c.pole->x());
    EXPECT_LT(c.pole->geometry().right(), c.pole_wyboru->x());
    EXPECT_EQ(c.etykieta->y(), 10);
    EXPECT_EQ(c.pole->y(), 8);
    EXPECT_GT(c.przycisk->y(), c.pole->geometry().bottom());
    EXPECT_EQ(c.przycisk->x(), 8);
    // Nothing shrinks.
    EXPECT_GE(c.pole->width(), 100);
    EXPECT_GE(c.okno.width(), 300);
    EXPECT_GE(c.okno.height(), 200);
}

}  // namespace
}  // namespace tests
