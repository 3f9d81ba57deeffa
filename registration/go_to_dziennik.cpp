/*
 * Runs the registration on one document from inside a callback that core::Go_To_Dziennik calls.
 * The flag otwarto is set in the callback and read after it, and an exception derived from
 * std::exception ends here as a message and false.
 */
#include "registration/go_to_dziennik.h"

#include "core/message_service.h"
#include "core/window_factories.h"
#include "platform/text/text.h"
#include "registration/journal_windows.h"
#include "registration/tform24.h"

#include <QPointer>
#include <QWidget>

namespace registration {

bool Go_To_Dziennik(Kontekst_Rejestracji& kontekst, const core::Dokument_Do_Podgladu& dokument,
                    QWidget* otwierajacy)
{
    bool otwarto = false;
    try {
        core::Go_To_Dziennik(kontekst.stan, dokument, [&] {
            TForm24 wybor(kontekst);
            Lista_Dziennikow& lista = wybor.Lista();
            lista.Wyczysc();
            lista.Dodaj(platform::text::fit(dokument.tkon, 25), platform::text::trim(dokument.tkon), "Z",
                        platform::Money());

            // The opener may be destroyed while the registration runs; the QPointer then turns
            // null, and the show below is skipped.
            QPointer<QWidget> opener(otwierajacy);
            struct Pokaz_Znowu {
                QPointer<QWidget>& okno;
                // Runs during unwinding too. The struct is declared after opener and so destroyed
                // before it, which keeps the reference valid here.
                ~Pokaz_Znowu()
                {
                    if (okno)
                        okno->show();
                }
            } pokaz{opener};
            if (opener)
                opener->hide();
            otwarto = Otworz_Okno_Dziennika(Okno_Dziennika::Rejestracja, kontekst, lista, otwierajacy);
            if (!otwarto)
                core::Pokaz_Informacje(core::Komunikat_Niedostepne, "Informacja");
        });
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return false;
    }
    return otwarto;
}

}  // namespace registration
