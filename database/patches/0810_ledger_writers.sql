-- The ledger is written only by its functions, which run with the installation's rights and check the
-- right of each action themselves: users' roles keep reading the voucher tables (their company's rows) but
-- no longer write them. The staging lines stay each user's own scratch rows: only the save, with its
-- right, moves them into the ledger.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Acc_HeadDocumentAccounting, Tbl_Acc_DetailDocumentAccounting,
    Acc.Tbl_PostedDocuments, Tbl_Acc_Decomposition, Tbl_Acc_CashCircuit FROM tarvanel_user;

-- The close-account window keeps its draft setting row (no voucher yet) as the user's own; a row that
-- names an issued voucher is the run's log, written by dbo.SP_Acc_CloseAccount alone.
DROP POLICY IF EXISTS Issued_Insert ON Tbl_Acc_CloseAccount;
DROP POLICY IF EXISTS Issued_Update ON Tbl_Acc_CloseAccount;
DROP POLICY IF EXISTS Issued_Delete ON Tbl_Acc_CloseAccount;
CREATE POLICY Issued_Insert ON Tbl_Acc_CloseAccount AS RESTRICTIVE FOR INSERT TO tarvanel_user
    WITH CHECK (RefAccounting IS NULL);
CREATE POLICY Issued_Update ON Tbl_Acc_CloseAccount AS RESTRICTIVE FOR UPDATE TO tarvanel_user
    USING (RefAccounting IS NULL) WITH CHECK (RefAccounting IS NULL);
CREATE POLICY Issued_Delete ON Tbl_Acc_CloseAccount AS RESTRICTIVE FOR DELETE TO tarvanel_user
    USING (RefAccounting IS NULL);
REVOKE TRUNCATE ON Tbl_Acc_CloseAccount FROM tarvanel_user;

-- The modules that post vouchers (Acc.SP_SendAndSaveDocument) and take them back
-- (Acc.SP_DeleteDocumentAccounting): one row per posting code, naming the module (BuildID, the mark its
-- vouchers carry) and the right a user needs to post under that code or take back that module's vouchers.
-- A code with no row is refused. Each module's patch adds its rows through Acc.SP_DefinePostingModule.
CREATE TABLE IF NOT EXISTS Acc.Tbl_PostingModules (
    CodeDocument integer PRIMARY KEY,
    BuildID integer NOT NULL CHECK (BuildID NOT IN (2, 8, 9)),
    NameModule varchar(100) NOT NULL,
    -- Checked at commit: the catalogue refill rewrites every right in one transaction.
    RightNo integer NOT NULL REFERENCES Main.Tbl_SystemActionForms (RecNo) DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX IF NOT EXISTS Tbl_PostingModules_Build ON Acc.Tbl_PostingModules (BuildID);
GRANT SELECT ON Acc.Tbl_PostingModules TO tarvanel_user;
COMMENT ON TABLE Acc.Tbl_PostingModules IS
    'Posting codes of the modules that post vouchers, with the right each needs. Written by the modules'' patches through Acc.SP_DefinePostingModule.';

-- A module's posting code with its right: the catalogue row of the right (when new) and its grant to each
-- company's first administrator come with it, as Main.SP_AddRights gives them.
CREATE OR REPLACE FUNCTION Acc.SP_DefinePostingModule(p_code integer, p_build integer, p_name text,
                                                      p_right integer, p_right_parent integer,
                                                      p_right_name text)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_AddRights(jsonb_build_array(jsonb_build_array(p_right, p_right_parent, p_right_name, 4)));
    INSERT INTO Acc.Tbl_PostingModules (CodeDocument, BuildID, NameModule, RightNo)
    VALUES (p_code, p_build, p_name, p_right)
    ON CONFLICT (CodeDocument) DO UPDATE
        SET BuildID = EXCLUDED.BuildID, NameModule = EXCLUDED.NameModule, RightNo = EXCLUDED.RightNo;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_DefinePostingModule(integer, integer, text, integer, integer, text) FROM PUBLIC;
COMMENT ON FUNCTION Acc.SP_DefinePostingModule IS
    'Adds or rewrites a posting code of a module with its right, granted to each company''s first administrator. Called by the patches of the modules that post vouchers.';

-- A user's own voucher species needs the species window's new right as well; a new company's system
-- species come from the installation (the company's trigger runs for the administrator who holds it).
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_DefineDocumentSpecies', 451, 452, 453);
