#pragma once
// "&Start JPK_WB" of the leading-account list: the run of the JPK_WB files with the list window's
// progress bar (its child "ProgressBar1"), the files and lists in the program folder.
class QWidget;

namespace registration {

struct Kontekst_Rejestracji;
class Lista_Dziennikow;

void Otworz_Start_JPK_WB(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* rodzic);

}  // namespace registration
