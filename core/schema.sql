/*
  MOXU database schema, with the tables of the transfer packages and their staging copies.

  Applied by the program to a database it has just created (dialect 3, page size 8192, default
  character set UTF8) through platform::db::run_script; also runnable by isql-fb:

      isql-fb -q -user SYSDBA -i core/schema.sql /path/to/new.fdb

  Rules of this script:
  - Mixed-case column names (numer, dataP, RFin, ...) are never quoted: they are stored upper case.
  - Every key is named: RDB$PRIMARYn with the numbers the reindexing expects (7, 13 and 16
    unused), PACZKA, PRZELEWY and the IMPORT_* keys like their tables, FJ_BAZA and FJ_FLOP ours.
  - Month tables and repeated columns are made by EXECUTE BLOCK loops. isql commits plain DDL by
    itself but not a block, so COMMIT comes before and after the blocks (the program's script
    runner commits after every statement and passes COMMIT over).
  - No external-file tables (TA_*): the engine's external file access is off by default and would
    have the server open paths on its own disk; the exchange files go through IMPORT_* instead.
    No SUBSTR library function: the built-in SUBSTRING needs no UDF library.
*/

create collation PL_CS for utf8 from unicode 'LOCALE=pl_PL';

create domain D_KONTO as char(25);

/* ---------------------------------------------------------------------------------------------
   Parameters, operators and messages */

/* FJ_BAZA: exactly one row, LP = 1; columns in the order of the parameter editor's update. */
create table FJ_BAZA (
    LP      integer not null,
    NZWSKR  char(40),
    NZWPE1  char(80),
    NZWPE2  char(80),
    ADR1    char(80),
    ADR2    char(80),
    NIP     char(13),
    REGON   char(14),
    LOGO    char(80),
    BANK1   char(40),
    BANK2   char(40),
    BANK3   char(40),
    BANK4   char(40),
    BANK5   char(40),
    BANK6   char(40),
    BANK7   char(40),
    ROK     integer,
    MIE     integer,
    KWY     char(10),
    KDO     char(10),
    KSS     char(10),
    ILL     integer,
    Z4I5    char(1),
    RFin    char(1),
    RSpr    char(1),
    RHan    char(1),
    RZak    char(1),
    RUsl    char(1),
    RRoz    char(1),
    RPoz    char(1),
    RDet    char(1),
    Stat    char(1),
    SGlo    char(1),
    SRoz    char(1),
    SVat    char(1),
    SKos    char(1),
    SPoz    char(1),
    SWyd    char(1),
    SDoc    char(1),
    zaang   char(1),
    wymag   char(1),
    grupa   integer,
    Tech    char(1),
    zapi    char(1),
    obro    char(1),
    miejsc  char(50),
    doku    char(1),
    BilO    char(1),
    Bila    char(1),
    ftech   char(1),
    ile     integer default 0 not null,
    constraint PK_FJ_BAZA primary key (LP)
);

/* FJ_FLOP: one row per connected program; LP always from NUM_OPER (trigger FJ_FLOP_BI below). */
create table FJ_FLOP (
    LP      integer not null,
    NAZWA   char(56),
    constraint PK_FJ_FLOP primary key (LP)
);

/* KOMUN_R: messages; no key. LP orders the messages: the newest has the highest LP. */
create table KOMUN_R (
    KONTO   char(100),
    NAZWA   char(200),
    LP      bigint not null
);

/* ---------------------------------------------------------------------------------------------
   Dictionaries */

create table FJ_ZPLK (
    KONTO   char(25) not null,
    NAZWA   char(60),
    POZIOM  char(10),
    RODZAJ  char(10),
    NUMUKL  integer,
    REJFIN  char(10),
    constraint RDB$PRIMARY1 primary key (KONTO)
);

create table FJ_STRU (
    KONTO   char(10) not null,
    PO_ROZ  integer,
    PO_PAR  integer,
    PO_POZ  integer,
    PO_KRE  integer,
    TYPS    char(1),
    DLUG    integer,
    constraint RDB$PRIMARY2 primary key (KONTO)
);

create table FJ_ZPUK (
    NUMER   integer not null,
    POZYC   integer not null,
    NAZWA   char(30),
    constraint RDB$PRIMARY4 primary key (NUMER, POZYC)
);

create table FJ_DKSI (
    TYPR    char(1) not null,
    KONR    char(25) not null,
    NAZW    char(25),
    BLOK    char(1),
    constraint RDB$PRIMARY14 primary key (TYPR, KONR)
);

/* FJ_ROZR: contractors; NAZWA is ordered for people (Polish collation). */
create table FJ_ROZR (
    KONTO   char(25) not null,
    IDENT   char(13),
    NAZWA   varchar(60) collate PL_CS,
    ADR_1   char(30),
    ADR_2   char(30),
    BANK_1  char(40),
    BANK_2  char(40),
    constraint RDB$PRIMARY5 primary key (KONTO)
);
create index FJ_ROZRI on FJ_ROZR (IDENT);
create index FJ_ROZRN on FJ_ROZR (NAZWA);

/* FJ_BIL: opening balance; exactly these ten columns in this order. */
create table FJ_BIL (
    NUMZAP  integer not null,
    KONTO   char(25),
    KWOWN   numeric(18,2),
    KWOMA   numeric(18,2),
    KWORO   numeric(18,2),
    OPIS    char(60),
    TERDAT  date,
    NAZWA1  char(40),
    NAZWA2  char(40),
    NAZWA3  char(40),
    constraint RDB$PRIMARY12 primary key (NUMZAP)
);

create table FJ_REJV (
    KONTO   char(25) not null,
    NAZWA   char(35),
    RODZAJ  char(1),
    constraint RDB$PRIMARY6 primary key (KONTO)
);

/* ---------------------------------------------------------------------------------------------
   Tables with repeated columns, each made by one statement built in a loop */

commit;
set term ^ ;

/* FJ_TYPD: five columns, then seven template lines WZORWN<i>, WZORMA<i>, WZORRV<i>. */
execute block as
    declare i integer = 1;
    declare ddl varchar(4000);
begin
    ddl = 'create table FJ_TYPD (OZNDO char(2) not null, NAZWA char(20), PRVAT char(1), '
       || 'TERMZ char(1), NUMDO char(1)';
    while (i <= 7) do
    begin
        ddl = ddl || ', WZORWN' || i || ' char(25), WZORMA' || i || ' char(25), WZORRV' || i || ' char(25)';
        i = i + 1;
    end
    execute statement ddl || ', constraint RDB$PRIMARY11 primary key (OZNDO))';
end^

/* FJ_OBR: KONTO, SUMOB01, SUMOB02, then SUMOB<m>1 (debit), SUMOB<m>2 (credit) for m = 1..12.
   A row inserted with KONTO alone reads zeros. */
execute block as
    declare m integer = 1;
    declare ddl varchar(4000);
begin
    ddl = 'create table FJ_OBR (KONTO char(25) not null, '
       || 'SUMOB01 numeric(18,2) default 0 not null, SUMOB02 numeric(18,2) default 0 not null';
    while (m <= 12) do
    begin
        ddl = ddl || ', SUMOB' || m || '1 numeric(18,2) default 0 not null'
                  || ', SUMOB' || m || '2 numeric(18,2) default 0 not null';
        m = m + 1;
    end
    execute statement ddl || ', constraint RDB$PRIMARY15 primary key (KONTO))';
end^

/* FJ_VAT7: ROCZ, MIES, DANE19 .. DANE70 (52 columns). */
execute block as
    declare n integer = 19;
    declare ddl varchar(4000);
begin
    ddl = 'create table FJ_VAT7 (ROCZ char(1) not null, MIES integer not null';
    while (n <= 70) do
    begin
        ddl = ddl || ', DANE' || n || ' numeric(18,2)';
        n = n + 1;
    end
    execute statement ddl || ', constraint RDB$PRIMARY10 primary key (ROCZ, MIES))';
end^

/* FJ_BWYD (expenditures) and FJ_BDOC (revenues), the same 150 columns: the key and names, the
   monthly pairs BIL_WN<m>, BIL_MA<m>, then the group columns GR<m><g> (GR10 .. GR129). */
execute block as
    declare t integer = 1;
    declare m integer;
    declare g integer;
    declare ddl varchar(8000);
begin
    while (t <= 2) do
    begin
        ddl = 'create table ' || iif(t = 1, 'FJ_BWYD', 'FJ_BDOC')
           || ' (ROZDZ char(2) not null, PARAG char(4) not null, ANAL char(2) not null, '
           || 'KONTO char(10), NAZWA1 char(40), NAZWA2 char(40)';
        m = 1;
        while (m <= 12) do
        begin
            ddl = ddl || ', BIL_WN' || m || ' numeric(18,2), BIL_MA' || m || ' numeric(18,2)';
            m = m + 1;
        end
        m = 1;
        while (m <= 12) do
        begin
            g = 0;
            while (g <= 9) do
            begin
                ddl = ddl || ', GR' || m || g || ' numeric(18,2)';
                g = g + 1;
            end
            m = m + 1;
        end
        execute statement ddl || ', constraint RDB$PRIMARY' || iif(t = 1, 8, 9)
                              || ' primary key (ROZDZ, PARAG, ANAL))';
        t = t + 1;
    end
end^

set term ; ^
commit;

/* ---------------------------------------------------------------------------------------------
   Month tables FJ_DOK<m> and FJ_ZAP<m> (m = 1..12) with their keys, generators, indices and
   numbering triggers. January's generator and indices carry no number (s = ''), the other
   months carry theirs (s = m).
   - FJ_DOK<m>: key (TYPREJ, KONTOW, NUMDOK, NUMPOZ) named RDB$PRIMARY18 (January) and
     RDB$PRIMARY22 .. 32; PO_NEWI<s> a unique plain index on NUMEWI.
   - FJ_ZAP<m>: key (NUMEWI, NUMPOZ, STRONA) named RDB$PRIMARY21 and RDB$PRIMARY33 .. 43;
     PO_KONT<s> a plain index on KONTO.
   - NUMEWI given as NULL or 0 takes the next value of NUMEWI_DOK<s> that no row holds yet
     (trigger FJ_DOK<s>_BI), so that a number already held (e.g. an imported one) is never handed out again;
     the trigger may use its generator whoever inserts. */

set term ^ ;

execute block as
    declare m integer = 1;
    declare s varchar(2);
    declare dok varchar(10);
    declare zap varchar(10);
    declare gen varchar(20);
begin
    while (m <= 12) do
    begin
        s = iif(m = 1, '', m);
        dok = 'FJ_DOK' || m;
        zap = 'FJ_ZAP' || m;
        gen = 'NUMEWI_DOK' || s;

        execute statement 'create generator ' || gen;

        execute statement 'create table ' || dok || ' ('
            || 'TYPREJ char(1) not null, '
            || 'KONTOW char(25) not null, '
            || 'NUMDOK integer not null, '
            || 'NUMPOZ integer not null, '
            || 'DATDOK integer, '
            || 'DOKTYP char(2), '
            || 'DOKNUM char(20), '
            || 'DOKDAT date, '
            || 'K_KOD char(25), '
            || 'K_IDN char(13), '
            || 'K_NAZ char(60), '
            || 'K_AD1 char(30), '
            || 'K_AD2 char(30), '
            || 'TERDNI integer, '
            || 'TERDAT date, '
            || 'OPIS1 char(100), '
            || 'OPIS2 char(100), '
            || 'KTO char(40), '
            || 'NUMEWI integer not null, '
            || 'constraint RDB$PRIMARY' || iif(m = 1, 18, 20 + m)
            || ' primary key (TYPREJ, KONTOW, NUMDOK, NUMPOZ))';
        execute statement 'create unique index PO_NEWI' || s || ' on ' || dok || ' (NUMEWI)';

        execute statement 'create table ' || zap || ' ('
            || 'NUMEWI integer not null, '
            || 'NUMPOZ integer not null, '
            || 'STRONA char(1) not null, '
            || 'KONTO char(25), '
            || 'KWOTA numeric(15,2), '
            || 'KWORO numeric(15,2), '
            || 'constraint RDB$PRIMARY' || iif(m = 1, 21, 31 + m)
            || ' primary key (NUMEWI, NUMPOZ, STRONA))';
        execute statement 'create index PO_KONT' || s || ' on ' || zap || ' (KONTO)';

        execute statement 'create trigger ' || dok || '_BI for ' || dok
            || ' active before insert position 0 as '
            || 'begin '
            || '  if (new.NUMEWI is null or new.NUMEWI = 0) then '
            || '  begin '
            || '    new.NUMEWI = gen_id(' || gen || ', 1); '
            || '    while (exists(select 1 from ' || dok || ' where NUMEWI = new.NUMEWI)) do '
            || '      new.NUMEWI = gen_id(' || gen || ', 1); '
            || '  end '
            || 'end';
        execute statement 'grant usage on generator ' || gen || ' to trigger ' || dok || '_BI';
        m = m + 1;
    end
end^

set term ; ^
commit;

/* ---------------------------------------------------------------------------------------------
   Balance sheet and statistical statements */

create table FJ_BILAN (
    AP      char(1) not null,
    DZ      char(1) not null,
    RO      char(1) not null,
    PA      char(1) not null,
    PO      char(1) not null,
    TYTUL   char(70),
    KWP     numeric(18,2),
    KWK     numeric(18,2),
    constraint RDB$PRIMARY3 primary key (AP, DZ, RO, PA, PO)
);

create table FJ_BILA2 (
    AP      char(1) not null,
    DZ      char(1) not null,
    RO      char(1) not null,
    PA      char(1) not null,
    PO      char(1) not null,
    KONTO   char(25) not null,
    STRONA  char(1) not null,
    ZNAK    char(1) not null,
    JAK     char(1) not null,
    constraint RDB$PRIMARY17 primary key (AP, DZ, RO, PA, PO, KONTO, STRONA, ZNAK, JAK)
);

create table FJ_BILA3 (
    AP1     char(1) not null,
    DZ1     char(1) not null,
    RO1     char(1) not null,
    PA1     char(1) not null,
    PO1     char(1) not null,
    TYTUL1  char(70),
    KWP1    numeric(18,2),
    KWK1    numeric(18,2),
    AP2     char(1),
    DZ2     char(1),
    RO2     char(1),
    PA2     char(1),
    PO2     char(1),
    TYTUL2  char(70),
    KWP2    numeric(18,2),
    KWK2    numeric(18,2),
    constraint RDB$PRIMARY19 primary key (AP1, DZ1, RO1, PA1, PO1)
);

/* Statements 1, 2, 3: positions FJ_STA1/3/5 and account rules FJ_STA2/4/6. */
create table FJ_STA1 (
    LP      integer not null,
    TYTUL   char(70),
    KWK     numeric(18,2),
    constraint RDB$PRIMARY20 primary key (LP)
);

create table FJ_STA3 (
    LP      integer not null,
    TYTUL   char(70),
    KWK     numeric(18,2),
    constraint RDB$PRIMARY44 primary key (LP)
);

create table FJ_STA5 (
    LP      integer not null,
    TYTUL   char(70),
    KWK     numeric(18,2),
    constraint RDB$PRIMARY45 primary key (LP)
);

create table FJ_STA2 (
    LP      integer not null,
    KONTO   char(25) not null,
    STRONA  char(1) not null,
    ZNAK    char(1) not null,
    JAK     char(1) not null,
    constraint RDB$PRIMARY46 primary key (LP, KONTO, STRONA, ZNAK, JAK)
);

create table FJ_STA4 (
    LP      integer not null,
    KONTO   char(25) not null,
    STRONA  char(1) not null,
    ZNAK    char(1) not null,
    JAK     char(1) not null,
    constraint RDB$PRIMARY47 primary key (LP, KONTO, STRONA, ZNAK, JAK)
);

create table FJ_STA6 (
    LP      integer not null,
    KONTO   char(25) not null,
    STRONA  char(1) not null,
    ZNAK    char(1) not null,
    JAK     char(1) not null,
    constraint RDB$PRIMARY48 primary key (LP, KONTO, STRONA, ZNAK, JAK)
);

/* ---------------------------------------------------------------------------------------------
   Transfer packages; the defaults are SQL literals. */

create table PACZKA (
    KOD     decimal(5,0) not null,
    NAZWA   char(40) default 'Nazwa Paczki Przelewów',
    OPIS1   char(50),
    OPIS2   char(50),
    numer   char(15) default '1',
    autor   char(30),
    dataP   date default 'TODAY',
    termin  date default 'TODAY',
    zmiana  char(1) default 'N',
    constraint PACZKA primary key (KOD)
);

create table PRZELEWY (
    KODP    decimal(5,0) not null,
    KODPP   decimal(3,0) not null,
    NAZWA1  char(60),
    ADR11   char(30),
    ADR12   char(30),
    BANK11  char(40),
    BANK12  char(40),
    NAZWA2  char(60),
    ADR21   char(30),
    ADR22   char(30),
    BANK21  char(40),
    BANK22  char(40),
    KWOTA   decimal(9,2),
    OPIS    char(100),
    dataPP  date default 'TODAY',
    constraint PRZELEWY primary key (KODP, KODPP)
);

/* ---------------------------------------------------------------------------------------------
   Staging tables of the exchange files */

create table IMPORT_D (
    TYPREJ  char(1),
    KONTOW  char(25),
    NUMDOK  decimal(6,0),
    NUMPOZ  decimal(6,0),
    DATDOK  decimal(2,0),
    DOKTYP  char(2),
    DOKNUM  char(20),
    DOKDAT  date,
    K_KOD   char(25),
    K_IDN   char(13),
    K_NAZ   char(60),
    K_AD1   char(30),
    K_AD2   char(30),
    TERDNI  decimal(5,0),
    TERDAT  date,
    OPIS1   char(100),
    OPIS2   char(100),
    NUMEWI  decimal(6,0),
    KTO     char(40),
    NUMEWI2 decimal(6,0)
);

create table IMPORT_Z (
    NUMEWI  decimal(6,0),
    NUMPOZ  decimal(4,0),
    STRONA  char(1),
    KONTO   char(25),
    KWOTA   decimal(13,2),
    KWORO   decimal(13,2),
    NUMEWI2 decimal(6,0)
);

/* Plain indices (no key: the staging tables take identical rows) through which the journal data
   import finds a document's staged rows by their exchange number. */
create index IMPORT_D_NUMEWI2 on IMPORT_D (NUMEWI2);
create index IMPORT_Z_NUMEWI2 on IMPORT_Z (NUMEWI2);

create table IMPORT_R (
    KONTO   D_KONTO not null,
    IDENT   char(13),
    NAZWA   char(60),
    ADR_1   char(30),
    ADR_2   char(30),
    BANK_1  char(40),
    BANK_2  char(40),
    constraint IMPORT_R primary key (KONTO)
);

/* NUMUKL is CHAR(3), the width of the file's field. */
create table IMPORT_P (
    KONTO   D_KONTO not null,
    NAZWA   char(60),
    POZIOM  char(1),
    RODZAJ  char(1),
    NUMUKL  char(3),
    REJFIN  char(1),
    constraint IMPORT_P primary key (KONTO)
);

create table IMPORT_PA (
    KOD     decimal(5,0) not null,
    NAZWA   char(40) default 'Nazwa Paczki Przelewów',
    OPIS1   char(50),
    OPIS2   char(50),
    numer   char(15) default '1',
    autor   char(30),
    dataP   date default 'TODAY',
    termin  date default 'TODAY',
    zmiana  char(1) default 'N',
    constraint IMPORT_PA primary key (KOD)
);

create table IMPORT_PP (
    KODP    decimal(5,0) not null,
    KODPP   decimal(3,0) not null,
    NAZWA1  char(60),
    ADR11   char(30),
    ADR12   char(30),
    BANK11  char(40),
    BANK12  char(40),
    NAZWA2  char(60),
    ADR21   char(30),
    ADR22   char(30),
    BANK21  char(40),
    BANK22  char(40),
    KWOTA   decimal(9,2),
    OPIS    char(100),
    dataPP  date default 'TODAY',
    constraint IMPORT_PP primary key (KODP, KODPP)
);

/* ---------------------------------------------------------------------------------------------
   Generators and the numbering triggers of the opening balance, the operator rows and the
   messages, and the message event; the document numbering is made with the month tables above. */

create generator NUMZAP_BIL;
create generator NUM_OPER;
create generator NUM_KOMUN;

set term ^ ;

/* NUMZAP given as NULL or 0 takes the next value of NUMZAP_BIL that no row holds yet. */
create trigger FJ_BIL_BI for FJ_BIL active before insert position 0 as
begin
    if (new.NUMZAP is null or new.NUMZAP = 0) then
    begin
        new.NUMZAP = gen_id(NUMZAP_BIL, 1);
        while (exists(select 1 from FJ_BIL where NUMZAP = new.NUMZAP)) do
            new.NUMZAP = gen_id(NUMZAP_BIL, 1);
    end
end^

/* LP always from NUM_OPER, so INSERT ... RETURNING LP gives the own number. */
create trigger FJ_FLOP_BI for FJ_FLOP active before insert position 0 as
begin
    new.LP = gen_id(NUM_OPER, 1);
end^

/* LP always from NUM_KOMUN, so the newest message has the highest LP. */
create trigger KOMUN_R_BI for KOMUN_R active before insert position 0 as
begin
    new.LP = gen_id(NUM_KOMUN, 1);
end^

/* Every message posts KOMUNIKAT (delivered when the inserting transaction commits). */
create trigger KOMUN_R_AI for KOMUN_R active after insert position 0 as
begin
    post_event 'KOMUNIKAT';
end^

set term ; ^

/* Operators are not the database's owner and hold table rights only (granted by the
   administration tool): each numbering trigger holds the right to use its generator itself. */
grant usage on generator NUMZAP_BIL to trigger FJ_BIL_BI;
grant usage on generator NUM_OPER to trigger FJ_FLOP_BI;
grant usage on generator NUM_KOMUN to trigger KOMUN_R_BI;

/* ---------------------------------------------------------------------------------------------
   The one FJ_BAZA row: texts blank, the current year's last two digits, January,
   ten decree lines, every journal and module switched on, every other flag "N". */

insert into FJ_BAZA (
    LP, NZWSKR, NZWPE1, NZWPE2, ADR1, ADR2, NIP, REGON, LOGO,
    BANK1, BANK2, BANK3, BANK4, BANK5, BANK6, BANK7,
    ROK, MIE, KWY, KDO, KSS, ILL, Z4I5,
    RFin, RSpr, RHan, RZak, RUsl, RRoz, RPoz, RDet, Stat,
    SGlo, SRoz, SVat, SKos, SPoz, SWyd, SDoc,
    zaang, wymag, grupa, Tech, zapi, obro, miejsc, doku, BilO, Bila, ftech, ile)
values (
    1, '', '', '', '', '', '', '', '',
    '', '', '', '', '', '', '',
    mod(extract(year from current_date), 100), 1, '', '', '', 10, 'N',
    'T', 'T', 'T', 'T', 'T', 'T', 'T', 'T', 'T',
    'T', 'T', 'T', 'T', 'T', 'T', 'T',
    'N', 'N', 0, '0', 'N', 'N', '', 'N', 'N', 'N', 'N', 0);

commit;

/* ---------------------------------------------------------------------------------------------
   The rows of the yearly VAT-7 card, every amount 0: ("A", 15) .. ("A", 19) hold August to
   December of the previous year (a month shown as MIES - 7), so that in the card's order
   (ROCZ, MIES) they stand right before ("B", 1); ("B", 1) .. ("B", 12) hold the year's months.
   The worksheet only reads and updates these rows: without them no month's values are kept. */

set term ^ ;

execute block as
    declare n integer = 19;
    declare m integer;
    declare kolumny varchar(2000) = '';
    declare zera varchar(2000) = '';
begin
    while (n <= 70) do
    begin
        kolumny = kolumny || ', DANE' || n;
        zera = zera || ', 0';
        n = n + 1;
    end
    m = 15;
    while (m <= 19) do
    begin
        execute statement 'insert into FJ_VAT7 (ROCZ, MIES' || kolumny || ') values (''A'', ' || m || zera || ')';
        m = m + 1;
    end
    m = 1;
    while (m <= 12) do
    begin
        execute statement 'insert into FJ_VAT7 (ROCZ, MIES' || kolumny || ') values (''B'', ' || m || zera || ')';
        m = m + 1;
    end
end^

set term ; ^
commit;
