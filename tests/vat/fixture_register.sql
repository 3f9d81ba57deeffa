/* The books of the VAT register view tests: three registers and month 3 with purchase, sales,
   correction and journal-F documents. Side "W" and "M" lines stand beside the VAT lines and must
   never reach the register; the line of NUMEWI 99 has no document. */

insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('301', 'Zakupy pozostałe', 'Z');
insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('302', 'Zakupy środków trwałych', 'I');
insert into FJ_REJV (KONTO, NAZWA, RODZAJ) values ('901', 'Sprzedaż krajowa', null);

insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, K_KOD, K_IDN, K_NAZ, K_AD1, K_AD2, OPIS2, NUMEWI)
  values ('Z', '.', 1, 0, 5, 'FV', 'FV/1/2024', '2024-03-05', '201/00001', '1112223344', 'Alfa Sp. z o.o.', 'ul. Polna 5', '20-001 Lublin', '2024-03-04 [GTU_06,]', 1);
insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS2, NUMEWI)
  values ('Z', '.', 2, 0, 10, 'FV', 'FV/2/2024', '2024/03/09', 2);
insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS2, NUMEWI)
  values ('R', '.', 3, 0, 12, 'F-', 'KOR/1', '', 3);
insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS2, NUMEWI)
  values ('S', '.', 1, 0, 7, 'FS', 'FS/1/2024', '2024-03-07', 4);
insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS2, NUMEWI)
  values ('F', '130-01-4210', 1, 2, 15, 'WB', 'WB/3', '', 5);
insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS2, NUMEWI)
  values ('Z', '.', 4, 0, 20, 'RR', 'RR/1', '', 6);

insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, 1, 'W', '401', 1000.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, 1, 'M', '202/00001', 1230.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, 1, 'V', '301/01', 1000.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, 2, 'V', '301/00', 230.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (1, 2, 'W', '301', 5000.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (2, 1, 'V', '301/11', 500.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (2, 2, 'V', '301/10', 100.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (2, 3, 'V', '302/01', 200.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 1, 'V', '301/02', -100.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (3, 2, 'V', '301/00', -8.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (4, 1, 'V', '901/01', 2000.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (4, 2, 'V', '901/11', 460.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (4, 3, 'V', '901/02', 100.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (4, 4, 'V', '901/12', 8.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (4, 5, 'V', '901/09', 50.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (4, 6, 'V', '901/17', 10.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (4, 7, 'V', '901/99', 300.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (5, 1, 'V', '301/30', 40.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (6, 1, 'V', '301/99', 5.00);
insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA) values (99, 1, 'V', '301/01', 77.00);
commit;
