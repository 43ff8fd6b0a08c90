-- Cash boxes with their cashiers and opening balances per currency, bank accounts with their users' access,
-- the treasury document columns that name a box or a cashier, and the rights of the windows.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_DefineCash_Code ON Tbl_Acc_DefineCash (Company, CodeCash);

ALTER TABLE Tbl_Acc_DefineCashier
    ADD COLUMN IF NOT EXISTS RefCash integer,
    ADD COLUMN IF NOT EXISTS NoOrder integer,
    ADD COLUMN IF NOT EXISTS StartDate varchar(10),
    ADD COLUMN IF NOT EXISTS EndDate varchar(10),
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_acc_definecashier_cash') THEN
        ALTER TABLE Tbl_Acc_DefineCashier ADD CONSTRAINT Tbl_Acc_DefineCashier_Cash
            FOREIGN KEY (Company, RefCash) REFERENCES Tbl_Acc_DefineCash (Company, RecNo);
        -- Solar dates compare as their digits; an open period ends on the blank mask.
        ALTER TABLE Tbl_Acc_DefineCashier ADD CONSTRAINT Tbl_Acc_DefineCashier_Dates CHECK (
            RefCash IS NULL
            OR (StartDate ~ '^\d{4}/\d{2}/\d{2}$'
                AND (btrim(coalesce(EndDate, ''), ' /') = ''
                     OR (EndDate ~ '^\d{4}/\d{2}/\d{2}$' AND EndDate >= StartDate))));
    END IF;
END $$;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_DefineCashier_Person ON Tbl_Acc_DefineCashier (Company, RefCash, RNPersona);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_DefineCashier_Order ON Tbl_Acc_DefineCashier (Company, RefCash, NoOrder);

-- A box has one cashier on any day: an exclusion constraint over the periods' days.
DO $$
BEGIN
    BEGIN
        CREATE EXTENSION IF NOT EXISTS btree_gist WITH SCHEMA public;
    EXCEPTION WHEN OTHERS THEN
        NULL;
    END;
    IF EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'btree_gist') THEN
        IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_acc_definecashier_period') THEN
            ALTER TABLE Tbl_Acc_DefineCashier ADD CONSTRAINT Tbl_Acc_DefineCashier_Period
                EXCLUDE USING gist (Company WITH =, RefCash WITH =,
                    int4range(replace(StartDate, '/', '')::integer,
                              CASE WHEN btrim(coalesce(EndDate, ''), ' /') = '' THEN NULL
                                   ELSE replace(EndDate, '/', '')::integer END, '[]') WITH &&)
                WHERE (RefCash IS NOT NULL);
        END IF;
    ELSE
        -- Without the extension: the same rule in a trigger, under a lock per box.
        CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefineCashier_Period() RETURNS trigger
        LANGUAGE plpgsql AS $f$
        BEGIN
            IF NEW.RefCash IS NULL THEN RETURN NEW; END IF;
            PERFORM pg_advisory_xact_lock(hashtext('Tbl_Acc_DefineCashier'), NEW.Company * 100000 + NEW.RefCash);
            IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineCashier c
                        WHERE c.Company = NEW.Company AND c.RefCash = NEW.RefCash AND c.RecNo <> NEW.RecNo
                          AND c.StartDate <= coalesce(nullif(btrim(NEW.EndDate, ' /'), ''), '9999/99/99')
                          AND NEW.StartDate <= coalesce(nullif(btrim(c.EndDate, ' /'), ''), '9999/99/99')) THEN
                RAISE EXCEPTION 'conflicting key value violates exclusion constraint "tbl_acc_definecashier_period"'
                    USING ERRCODE = 'exclusion_violation';
            END IF;
            RETURN NEW;
        END $f$;
        COMMENT ON FUNCTION dbo.Trg_Acc_DefineCashier_Period IS
            'Refuses a cashier period that overlaps another of the same cash box. Trigger of Tbl_Acc_DefineCashier.';
        CREATE OR REPLACE TRIGGER Trg_Acc_DefineCashier_Period BEFORE INSERT OR UPDATE ON Tbl_Acc_DefineCashier
            FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DefineCashier_Period();
        COMMENT ON TRIGGER Trg_Acc_DefineCashier_Period ON Tbl_Acc_DefineCashier IS
            'One cashier per box and day (dbo.Trg_Acc_DefineCashier_Period).';
    END IF;
END $$;

CREATE TABLE IF NOT EXISTS Tbl_Acc_StockCash (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefCash integer NOT NULL,
    RefValuta integer NOT NULL,
    Num numeric(19,4) NOT NULL DEFAULT 0,
    RateValuta numeric(19,8) NOT NULL DEFAULT 0,
    Rial numeric(19,4) NOT NULL DEFAULT 0,
    Stock numeric(19,4) NOT NULL DEFAULT 0,
    Active smallint NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RefCash) REFERENCES Tbl_Acc_DefineCash (Company, RecNo)
);
-- A currency with balances is kept by its use check (dbo.Fun_Acc_ValutaInUse).
CREATE INDEX IF NOT EXISTS Tbl_Acc_StockCash_Use ON Tbl_Acc_StockCash (Company, RefValuta);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_StockCash_Valuta ON Tbl_Acc_StockCash (Company, RefCash, RefValuta);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_StockCash_Default ON Tbl_Acc_StockCash (Company, RefCash) WHERE Active = 1;

ALTER TABLE Tbl_Acc_DefineAccountBank
    ADD COLUMN IF NOT EXISTS RefArm integer,
    ADD COLUMN IF NOT EXISTS TypeAccount integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS TermRemoval varchar(100),
    ADD COLUMN IF NOT EXISTS IndexInvoice integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DateVariance varchar(10),
    ADD COLUMN IF NOT EXISTS Num numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RateValuta numeric(19,8) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Stock numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS AttachedPos smallint NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_DefineAccountBank_Code ON Tbl_Acc_DefineAccountBank (Company, CodeAccount);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineAccountBank_Arm ON Tbl_Acc_DefineAccountBank (Company, RefArm);

CREATE TABLE IF NOT EXISTS Tbl_Acc_AccessAccountBank (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefAccount integer NOT NULL,
    UserID integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Acc_AccessAccountBank_User
    ON Tbl_Acc_AccessAccountBank (Company, RefAccount, UserID);

-- What the in-use checks of a box and a cashier read.
ALTER TABLE Tbl_Exr_HeadDocument
    ADD COLUMN IF NOT EXISTS CodeCash varchar(15),
    ADD COLUMN IF NOT EXISTS RNCashier integer;
CREATE INDEX IF NOT EXISTS Tbl_Exr_HeadDocument_Cash ON Tbl_Exr_HeadDocument (Company, CodeCash);
CREATE INDEX IF NOT EXISTS Tbl_Exr_HeadDocument_Cashier ON Tbl_Exr_HeadDocument (Company, RNCashier);

SELECT Main.SP_AddRights('[[327, 326, "ايجاد", 5], [328, 326, "ويرايش", 4], [329, 326, "حذف", 4],
                           [440, 439, "ايجاد", 5], [441, 439, "ويرايش", 4], [442, 439, "حذف", 4],
                           [443, 439, "فعال", null], [7151, 439, "دسترسی به", null]]');

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Acc_DefineCash, Tbl_Acc_DefineCashier, Tbl_Acc_StockCash,
    Tbl_Acc_DefineAccountBank, Tbl_Acc_AccessAccountBank TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', t, i, u, d)
  FROM (VALUES ('Tbl_Acc_DefineCash', 327, 328, 329),
               ('Tbl_Acc_DefineCashier', 416, 417, 418),
               ('Tbl_Acc_StockCash', 416, 417, 418),
               ('Tbl_Acc_DefineAccountBank', 440, 441, 442),
               ('Tbl_Acc_AccessAccountBank', 7151, 7151, 7151)) AS v(t, i, u, d);

-- A bank account is read only by the users given access to it and by those who give access (right 7151).
-- The policy asks a function of its own: it is made with the table, before the shared functions are.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_AccountBankReadable(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (
        SELECT 1 FROM dbo.Tbl_Main_DefineUser u
         WHERE u.Company = p_company AND u.SQLUserName = session_user::text AND u.Active = 1
           AND (EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineAccessUser r
                         WHERE r.Company = u.Company AND r.UserID = u.UserID AND r.StateIndex = 7151)
                OR EXISTS (SELECT 1 FROM dbo.Tbl_Acc_AccessAccountBank a
                            WHERE a.Company = u.Company AND a.RefAccount = p_recno AND a.UserID = u.UserID)))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_AccountBankReadable(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_AccountBankReadable(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_AccountBankReadable IS
    'Whether the user of the session own role may read a bank account. Called by the policy Access_Read of Tbl_Acc_DefineAccountBank.';

CREATE POLICY Access_Read ON Tbl_Acc_DefineAccountBank AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (dbo.Fun_Acc_AccountBankReadable(Company, RecNo));
