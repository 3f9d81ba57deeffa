/* The JPK month of the VAT export tests (month 3 of 2024): three registers and four documents,
   two purchases and two sales, with their debit and credit lines beside the VAT lines. */

update FJ_BAZA set ROK = 24, MIE = 3, OBRO = 'N', NIP = '525-000-10-09', NZWPE1 = 'Gmina Testowa',
  NZWPE2 = 'Urząd Gminy A&B', REGON = '123456785' where LP = 1;

insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('301', 'Zakupy pozostałe', 'Z');
insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('302', 'Zakupy środków trwałych', 'I');
insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('901', 'Sprzedaż krajowa', null);

insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_IDN, K_NAZ, K_AD1, K_AD2, TERDAT, OPIS2, NUMEWI)
  values ('Z', ' ', 1, 0, 4, 'FZ', 'FZ/12/2024', '2024-03-02', '123-456-32-18', 'Alfa & Syn', 'ul. Długa 1', '00-001 Warszawa', '2024-03-16', '2024-03-05', 1);
insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_IDN, K_NAZ, K_AD1, K_AD2, TERDAT, OPIS2, NUMEWI)
  values ('Z', ' ', 2, 0, 10, 'FZ', '7/B', '2024-03-08', 'DE123456789', 'Beta GmbH', 'Hauptstr. 5', 'Berlin', null, '2024-03-09 [IMP,]', 2);
insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_IDN, K_NAZ, K_AD1, K_AD2, TERDAT, OPIS2, NUMEWI)
  values ('S', ' ', 1, 0, 15, 'FV', 'FV/1/2024', '2024-03-15', 'brak', 'Jan Kowalski', 'Polna 2', '99-100 Łęczyca', '2024-03-29', '2024-03-14 [GTU_06,TP,]', 3);
insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_IDN, K_NAZ, K_AD1, K_AD2, TERDAT, OPIS2, NUMEWI)
  values ('S', ' ', 2, 0, 20, 'FP', 'FP/1', '2024-03-20', '8992736629', 'Gamma S.A.', 'Rynek 1', 'Kraków', null, '2024-03-20', 4);

insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, 1, 'W', '401', 1000.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, 1, 'M', '201/00001', 1230.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, 1, 'V', '301/01', 1000.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, 2, 'V', '301/00', 230.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (2, 1, 'W', '013', 500.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (2, 1, 'M', '201/00002', 594.99);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (2, 1, 'V', '302/11', 500.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (2, 2, 'V', '302/10', 115.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (2, 3, 'V', '302/30', -20.01);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 1, 'W', '201/00003', 2618.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 1, 'M', '700', 2100.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 1, 'V', '901/01', 2000.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 2, 'V', '901/11', 460.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 3, 'V', '901/02', 100.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 4, 'V', '901/12', 8.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 5, 'V', '901/10', 50.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (4, 1, 'W', '201/00004', 123.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (4, 1, 'M', '700', 100.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (4, 1, 'V', '901/01', 100.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (4, 2, 'V', '901/11', 23.00);
commit;
