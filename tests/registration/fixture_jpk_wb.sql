/*
  The books of the bank statement file tests, over fixture_books.sql: the financial journal's
  bank accounts 130 (whole account, opening balance 5000.00) and 131 (positions 01 and 02 of a
  layout, journals added by the tests that need them), and the income account 700. Only F/101
  and F/130 are in the list, so the error list holds nothing about other bank journals.
*/

update FJ_BAZA set OBRO = 'N' where LP = 1;
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('131', 'Rachunki pomocnicze', '1', 'B', 1, 'A');
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('700', 'Przychody', '1', 'B', 0, 'N');
delete from FJ_DKSI where TYPR = 'F' and KONR = '135/02';
insert into FJ_OBR (KONTO, SUMOB01) values ('130', 5000.00);
