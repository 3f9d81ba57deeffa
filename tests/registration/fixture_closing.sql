/*
  The books of the closing-posting tests, applied over fixture_books.sql: year 24, December, five
  decree lines, budget expenditure account 130, sounds on, this program alone (ILE 1). The chart
  holds the closed accounts and the financial-result accounts; journals P and R get their register
  rows (S has one already, H none); one P document number 7 in December, one R document number 3
  in April.
*/

update FJ_BAZA set ROK = 24, MIE = 12, ILL = 5, KWY = '130', OBRO = 'N', ILE = 1 where LP = 1;

insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('400', 'Amortyzacja', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('402', 'Usługi obce', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('403', 'Podatki i opłaty', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('404', 'Wynagrodzenia', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('405', 'Ubezpieczenia społeczne', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('408', 'Koszty różne', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('409', 'Pozostałe koszty', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('410', 'Koszty A', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('411', 'Koszty B', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('801', 'Przychody A', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('802', 'Przychody B', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('803', 'Przychody C', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('899', 'Wynik pomocniczy', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('860', 'Wynik finansowy', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('870', 'Wynik zadań', '1', 'B', 1, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('980', 'Plan finansowy wydatków', '1', 'P', 0, 'N');

insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (1, 5, 'Wynik zadania');

insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('P', '.', 'Pozostałe', 'N');
insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('R', '.', 'Rozliczenia', 'N');

insert into FJ_DOK12 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS1)
values ('P', '.', 7, 0, 10, 'PK', '.', 'Dokument wcześniejszy');
insert into FJ_DOK4 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS1)
values ('R', '.', 3, 0, 10, 'PK', '.', 'Dokument wcześniejszy');

insert into FJ_TYPD (OZNDO, NAZWA, PRVAT, TERMZ, NUMDO, WZORRV7) values ('PK', 'Polecenie księgowe', 'N', 'N', 'N', '41');
