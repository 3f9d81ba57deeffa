/*
  The small set of books the registration tests work on (shared by the journal, save and
  registration window tests). Applied to a fresh database holding the program's schema.

  Year 24, system month 3, ten decree lines; journals F/101 (cash), F/130 (bank, whole account),
  F/135/02 (a position of a layout), S, Z and one "other" journal I.
*/

update FJ_BAZA set NZWSKR = 'Jednostka Testowa', NZWPE1 = 'Jednostka Testowa w Mieście', ROK = 24, MIE = 3,
    ILL = 10, Z4I5 = 'T', RFIN = 'T', RSPR = 'T', RHAN = 'N', RZAK = 'T', RUSL = 'N', RROZ = 'N', RPOZ = 'N',
    RDET = 'N', STAT = 'T', DOKU = 'N', OBRO = 'T', ZAPI = 'N', BILA = 'N', FTECH = 'N', ILE = 0
where LP = 1;

insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('101', 'Kasa', '1', 'B', 0, 'Z');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('130', 'Rachunek bieżący', '1', 'B', 0, 'Z');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('135', 'Rachunki środków', '1', 'B', 1, 'A');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('139', 'Inne środki pieniężne', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('201', 'Rozrachunki z odbiorcami i dostawcami', '1', 'R', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('221', 'Należności z tytułu dochodów', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('401', 'Amortyzacja', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('490', 'Rozliczenie kosztów', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('499', 'Koszty do rozliczenia', '1', 'B', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('975', 'Wydatki strukturalne', '1', 'P', 0, 'N');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('976', 'Wydatki na programy', '1', 'P', 0, 'N');

insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (1, 1, 'Rachunek pomocniczy');
insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (1, 2, 'Rachunek walutowy');

insert into FJ_ROZR (KONTO, IDENT, NAZWA, ADR_1, ADR_2, BANK_1, BANK_2)
values ('201/00001', '1111111111', 'Odbiorca Pierwszy', 'ul. Polna 1', '00-001 Warszawa', '', '');
insert into FJ_ROZR (KONTO, IDENT, NAZWA, ADR_1, ADR_2, BANK_1, BANK_2)
values ('201/00002', '2222222222', 'Dostawca Drugi', 'ul. Leśna 2', '30-002 Kraków', '', '');
insert into FJ_ROZR (KONTO, IDENT, NAZWA, ADR_1, ADR_2, BANK_1, BANK_2)
values ('201/00123', '3333333333', 'Żółta Spółka', 'ul. Łąkowa 3', '80-003 Gdańsk', '', '');

insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('300', 'Rejestr sprzedaży', 'S');
insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('900', 'Rejestr zakupów', 'Z');

insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('F', '101', 'Kasa', 'N');
insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('F', '130', 'Bank', 'N');
insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('F', '135/02', 'Rachunek walutowy', 'N');
insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('S', '.', 'Sprzedaż', 'N');
insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('Z', '.', 'Zakup', 'N');
insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('I', 'INNE-1', 'Dziennik inny', 'N');

insert into FJ_TYPD (OZNDO, NAZWA, PRVAT, TERMZ, NUMDO, WZORWN1, WZORMA1, WZORRV1, WZORRV7)
values ('FV', 'Faktura VAT', 'T', 'T', 'T', '401', '201', '300/01', '12');
