#include "core/modal_dialog.h"

#include <QDialog>
#include <QEventLoop>

namespace core {
namespace {

Przechwytywanie_Okien* przechwytywanie = nullptr;

}  // namespace

int Pokaz_Modalnie(QDialog& okno)
{
    if (auto* p = przechwytywanie) {
        ++p->liczba_;
        // The handler may open further windows, which reach the same handler.
        return p->obsluga_ ? p->obsluga_(okno) : QDialog::Rejected;
    }
    // A loop of our own rather than QDialog::exec(): an opener hides itself while the window it
    // opened runs, and exec() would end as soon as its dialog is hidden.
    okno.setWindowModality(Qt::ApplicationModal);
    QEventLoop petla;
    QObject::connect(&okno, &QDialog::finished, &petla, &QEventLoop::quit);
    okno.show();
    petla.exec(QEventLoop::DialogExec);
    return okno.result();
}

Przechwytywanie_Okien::Przechwytywanie_Okien(Obsluga obsluga)
    : obsluga_(std::move(obsluga)), poprzednie_(przechwytywanie)
{
    przechwytywanie = this;
}

Przechwytywanie_Okien::~Przechwytywanie_Okien()
{
    przechwytywanie = poprzednie_;
}

}  // namespace core
