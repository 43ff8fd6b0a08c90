-- Sales vouchers: the description templates of the voucher lines per sale form, the scratch tables of a
-- user's posting run (the documents, the lines built from them, the grouped lines under review) and the
-- rights of the templates' editor and of the take-back. Documents are posted under codes 105 and 114
-- (patch 1700) by Sal.SP_SendPosting, which writes the voucher's reference back in the same transaction.

-- A template is a list of fixed texts and fields of the posted row; nothing in it is ever run. The fields
-- are those the line builder hands to the renderer (Sal.SP_BuildPosting).
ALTER TABLE Sal.Tbl_DesAccounting
    ADD COLUMN IF NOT EXISTS ENDebtor jsonb NOT NULL DEFAULT '[]',
    ADD COLUMN IF NOT EXISTS ENCreditor jsonb NOT NULL DEFAULT '[]',
    ADD COLUMN IF NOT EXISTS ENBelong jsonb NOT NULL DEFAULT '[]';
-- One set of templates per sale form (the form's delete takes its row, Sal.SP_DeleteDefineForm).
DELETE FROM Sal.Tbl_DesAccounting d WHERE d.RefForm IS NULL;
DELETE FROM Sal.Tbl_DesAccounting d
 WHERE EXISTS (SELECT 1 FROM Sal.Tbl_DesAccounting o
                WHERE o.Company = d.Company AND o.RefForm = d.RefForm AND o.RecNo < d.RecNo);
ALTER TABLE Sal.Tbl_DesAccounting ALTER COLUMN RefForm SET NOT NULL;
DROP INDEX IF EXISTS Sal.Tbl_DesAccounting_Form;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DesAccounting_Form ON Sal.Tbl_DesAccounting (Company, RefForm);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_desaccounting_tokens') THEN
        ALTER TABLE Sal.Tbl_DesAccounting
            ADD CONSTRAINT Tbl_DesAccounting_Tokens CHECK (
                Main.Fun_DesTemplateValid(ENDebtor) AND Main.Fun_DesTemplateValid(ENCreditor)
                AND Main.Fun_DesTemplateValid(ENBelong)
                AND NOT jsonb_path_exists(ENDebtor || ENCreditor || ENBelong,
                    '$[*].field ? (!(@ like_regex "^(FinalNo|AdvertNo|AdvertName|CustomerCode|CustomerName|DocumentDate|CodeObject|NameObject|NameScruple|Qty|Rate|Des|CodeProject|NameProject)$"))'));
    END IF;
END $$;
COMMENT ON TABLE Sal.Tbl_DesAccounting IS
    'Description templates of sales voucher lines per sale form: debit, credit and factor lines, each a token list of fixed texts and the builder''s fields. Written only by Sal.SP_SaveDesAccounting (right 3136); rendered by Main.Fun_DesRender in Sal.SP_BuildPosting.';

-- The documents of a user's run, each with the row version of its header when the lines were built: a
-- header changed since (its status moved back and forth, its rows edited) makes the run stale.
CREATE UNLOGGED TABLE IF NOT EXISTS Sal.Tbl_TempListRecNo (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    RecNo integer NOT NULL,
    Version xid NOT NULL,
    IsSale boolean NOT NULL,
    IsCurrency boolean NOT NULL,
    PRIMARY KEY (Company, UserID, RecNo)
);

-- The lines built for a user's documents, before grouping: a refresh groups them again without building.
-- IndexKind 1 the customer (DRecNo null), 2 a goods or service row, 3 an addition, 4 a deduction, each
-- factor's lines of a document together (Sources the rows they come from, DRecNo the first).
CREATE UNLOGGED TABLE IF NOT EXISTS Sal.Tbl_TempAccountingBuilt (
    AutoNumber bigint GENERATED ALWAYS AS IDENTITY,
    Company integer NOT NULL,
    UserID integer NOT NULL,
    RefRecNo integer NOT NULL,
    DRecNo integer,
    Sources integer NOT NULL DEFAULT 1,
    IndexKind smallint NOT NULL,
    RefGroup integer, KindOfService integer, RefObject integer, RefBelong integer,
    RNMoein integer, RNPersona integer, RNCompany integer, RNSaleGroupObject integer, RNSaleGroupCustomer integer,
    RNCostcenter integer, RNProject integer,
    RNValuta integer, CurEqualRate numeric(19,8) NOT NULL DEFAULT 0,
    Debtor numeric(19,4) NOT NULL DEFAULT 0, Creditor numeric(19,4) NOT NULL DEFAULT 0,
    VDebtor numeric(19,4) NOT NULL DEFAULT 0, VCreditor numeric(19,4) NOT NULL DEFAULT 0,
    FinalNo varchar(50), DesError varchar(1000),
    DateDetection varchar(50), NoDetection varchar(50),
    PRIMARY KEY (Company, UserID, AutoNumber)
);

-- The grouped lines under review, the voucher's source. Users read their own and change only CompleteDes.
CREATE TABLE IF NOT EXISTS Sal.Tbl_TempAccounting (
    AutoNumber integer NOT NULL,
    Company integer NOT NULL,
    UserID integer NOT NULL,
    RefRecNo integer, IndexKind integer, RefGroup integer, RefObject integer,
    Error varchar(1), DesError varchar(1000),
    CodeMoein varchar(10), CodeFormal varchar(30), CodeCostCenter varchar(30), CodeProject varchar(30),
    Des varchar(500), CompleteDes varchar(150),
    Debtor numeric(19,4) NOT NULL DEFAULT 0, Creditor numeric(19,4) NOT NULL DEFAULT 0,
    NameValuta varchar(50), CodeValuta varchar(50), RNValuta integer, CurEqualRate numeric(19,8),
    VDebtor numeric(19,4) NOT NULL DEFAULT 0, VCreditor numeric(19,4) NOT NULL DEFAULT 0,
    DateDetection varchar(50), NoDetection varchar(50),
    RNGroupFormal integer, RNGroupCostFormal integer, RNGroupProjectFormal integer, RNGroupSellerFormal integer,
    RNMoein integer, RNCostcenter integer, RNProject integer, RNPersona integer, RNCompany integer,
    RNSaleGroupObject integer, RNSaleGroupCustomer integer,
    PRIMARY KEY (Company, UserID, AutoNumber)
);

GRANT SELECT ON Sal.Tbl_TempAccounting TO tarvanel_user;
GRANT UPDATE (CompleteDes) ON Sal.Tbl_TempAccounting TO tarvanel_user;
REVOKE INSERT, DELETE, TRUNCATE ON Sal.Tbl_TempAccounting FROM tarvanel_user, PUBLIC;
REVOKE ALL ON Sal.Tbl_TempListRecNo, Sal.Tbl_TempAccountingBuilt FROM tarvanel_user, PUBLIC;
-- Scratch rows: no right, each user's own (the policy below).
SELECT Main.SP_ProtectTable('Sal', 'Tbl_TempAccounting', NULL, NULL, NULL);
DROP POLICY IF EXISTS Own_Rows ON Sal.Tbl_TempAccounting;
CREATE POLICY Own_Rows ON Sal.Tbl_TempAccounting AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Clr.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Clr.Fun_SessionUser()));
COMMENT ON TABLE Sal.Tbl_TempAccounting IS
    'Grouped lines of a user''s sales posting run: each user''s own scratch rows, written by Sal.SP_GroupPosting; users change only CompleteDes.';
COMMENT ON TABLE Sal.Tbl_TempListRecNo IS
    'The sale documents of a user''s posting run with their header versions. Written only by the posting functions.';
COMMENT ON TABLE Sal.Tbl_TempAccountingBuilt IS
    'Voucher lines built from a user''s sale documents before grouping. Written only by the posting functions.';

-- Editing the templates under their menu right; taking a voucher back under the voucher list's.
SELECT Main.SP_AddRights('[[3136, 3135, "ويرايش", 4], [3139, 3137, "حذف سند", 4]]'::jsonb);
