/*
  The books of the bank statement file tests, over fixture_books.sql: the financial journal's
  cash account 101 and bank account 130 (opening balance 5000.00) alone in the leading-account
  list (135 taken out of the financial accounts), and the income account 700. The tests that
  need the bank account 131 (positions 01 and 02 of a layout) add it.
*/

update FJ_BAZA set OBRO = 'N' where LP = 1;
update FJ_ZPLK set REJFIN = 'N' where KONTO = '135';
insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('700', 'Przychody', '1', 'B', 0, 'N');
delete from FJ_DKSI where TYPR = 'F' and KONR = '135/02';
insert into FJ_OBR (KONTO, SUMOB01) values ('130', 5000.00);
