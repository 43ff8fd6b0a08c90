-- The treasury overview's movements kept per document line (Exr.Fun_TreasuryMovesOfLines), so that the
-- overview and the turnover read them instead of working them out of every line of the year again. Kept
-- for every writer by the triggers of Exr.Trg_TreasuryMoves, in the saving transaction: each statement
-- rewrites the movements of the lines it touched and of the lines that take their amount or party from
-- them, under those lines' row locks, so saves of unrelated documents never wait on one another.
CREATE TABLE IF NOT EXISTS Exr.Tbl_TreasuryMove (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    Grp varchar(2) NOT NULL,
    Side smallint NOT NULL,
    RecNo integer NOT NULL,
    IndexDocument integer NOT NULL,
    MoveDate varchar(10) NOT NULL,
    Accounting smallint,
    ByAccounting boolean NOT NULL,
    ObjKind smallint,
    ObjId integer,
    Valuta integer,
    Num numeric,
    Rial numeric,
    Rate numeric,
    CashId integer,
    BankId integer,
    Label varchar(100),
    AdvertRecNo integer,
    Series varchar(50),
    Serial bigint,
    Des varchar(1000),
    -- What the turnover shows of the line's document and line.
    FiscalYear varchar(10),
    DocumentNo integer,
    DayNo integer,
    IndexState smallint,
    OperationDate varchar(10),
    Persona integer,
    Party integer,
    NameArm varchar(200),
    DRNBank integer,
    NumberAccount varchar(50)
);
CREATE INDEX IF NOT EXISTS Tbl_TreasuryMove_Line ON Exr.Tbl_TreasuryMove (Company, DRecNo);
CREATE INDEX IF NOT EXISTS Tbl_TreasuryMove_Date ON Exr.Tbl_TreasuryMove (Company, MoveDate);
CREATE INDEX IF NOT EXISTS Tbl_TreasuryMove_Object ON Exr.Tbl_TreasuryMove (Company, Grp, ObjKind, ObjId, MoveDate);

-- A line a statement touched, as the triggers hand it on: its company, number and the keys of its
-- instrument and guarantee letter.
DO $$ BEGIN
    IF to_regtype('Exr.Typ_TreasuryMoveLine') IS NULL THEN
        CREATE TYPE Exr.Typ_TreasuryMoveLine AS (Company integer, DRecNo integer, Series varchar, Serial bigint,
                                                 AggreementNumber varchar);
    END IF;
END $$;

-- Lines are looked up by the line they refer to.
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_Advert ON Tbl_Exr_DetailDocument (Company, AdvertRecNo)
    WHERE AdvertRecNo IS NOT NULL;

-- The articles that book a line's cash side to a person are looked up by the line.
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailAccounting_Line ON Tbl_Exr_DetailAccounting (Company, RefDRecNo)
    WHERE RefDRecNo IS NOT NULL;

-- The kept movements summed by month and key (what the overview filters and groups by), with the signs of
-- the amounts apart so that debtor and creditor stay apart: the overview reads whole months from here.
-- Saves append their differences to the deltas; readers fold them in (Exr.SP_FoldTreasuryMonths), so
-- no row of the sums is written by every save.
CREATE TABLE IF NOT EXISTS Exr.Tbl_TreasuryMonthDelta (
    Company integer NOT NULL,
    Month varchar(7) NOT NULL,
    Grp varchar(2) NOT NULL,
    ObjKind smallint NOT NULL,
    ObjId integer NOT NULL,
    Valuta integer NOT NULL,
    CashId integer NOT NULL,
    BankId integer NOT NULL,
    ByAccounting boolean NOT NULL,
    Accounting smallint NOT NULL,
    NumSign smallint NOT NULL,
    RialSign smallint NOT NULL,
    Num numeric NOT NULL,
    Rial numeric NOT NULL,
    Moves bigint NOT NULL
);
CREATE INDEX IF NOT EXISTS Tbl_TreasuryMonthDelta_Company ON Exr.Tbl_TreasuryMonthDelta (Company);
CREATE TABLE IF NOT EXISTS Exr.Tbl_TreasuryMonth (
    LIKE Exr.Tbl_TreasuryMonthDelta,
    PRIMARY KEY (Company, Month, Grp, ObjKind, ObjId, Valuta, CashId, BankId, ByAccounting, Accounting, NumSign,
                 RialSign)
);

REVOKE ALL ON Exr.Tbl_TreasuryMove, Exr.Tbl_TreasuryMonthDelta, Exr.Tbl_TreasuryMonth FROM PUBLIC;
GRANT SELECT ON Exr.Tbl_TreasuryMonthDelta, Exr.Tbl_TreasuryMonth TO tarvanel_user;
SELECT Main.SP_ProtectTable('Exr', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_TreasuryMonthDelta', 'Tbl_TreasuryMonth']) t;
GRANT SELECT ON Exr.Tbl_TreasuryMove TO tarvanel_user;
SELECT Main.SP_ProtectTable('Exr', 'Tbl_TreasuryMove', NULL, NULL, NULL, 'Company', true);

COMMENT ON TABLE Exr.Tbl_TreasuryMonthDelta IS
    'Differences of the treasury movements'' month sums not folded yet. Written by Exr.SP_KeepTreasuryMoves, folded by Exr.SP_FoldTreasuryMonths.';
COMMENT ON TABLE Exr.Tbl_TreasuryMonth IS
    'The kept treasury movements summed by month and key. Written only by Exr.SP_FoldTreasuryMonths and Exr.SP_RecomputeTreasuryMoves.';
COMMENT ON TABLE Exr.Tbl_TreasuryMove IS
    'The treasury overview''s movements of each document line. Written only by Exr.SP_KeepTreasuryMoves (the triggers of Exr.Trg_TreasuryMoves) and Exr.SP_RecomputeTreasuryMoves.';
