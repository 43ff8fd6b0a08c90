-- A row that names a Moein in a table without a key on it (Acc.Tbl_MoeinUses: the voucher lines here, the
-- treasury's articles, operations and operation accounts in dbo.Trg_Exr_MoeinNamed) holds the Moein FOR KEY
-- SHARE until its transaction ends, as a foreign key would, and a Moein that is not there is refused to
-- every role but the installation's. A Moein's delete or change of code locks its row first and takes the
-- using tables in SHARE mode (Acc.Trg_Acc_DefineMoein_Code), so a writer that comes after it waits and finds
-- the Moein gone: under READ COMMITTED by the fresh snapshot of its look, at a snapshot level by its lock of
-- a row deleted meanwhile, which fails. Once a statement, one locking read of the Moeins its rows name, in
-- key order; an update holds only those its old rows did not name, as a key checks only a changed one. The
-- arguments: the message of a missing Moein and its error code; the voucher lines' message follows the
-- first such line's row, as the voucher save's does.
CREATE OR REPLACE FUNCTION Acc.Trg_Acc_MoeinNamed()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
DECLARE
    v_named bigint;
    v_held bigint;
    v_row integer;
BEGIN
    IF TG_OP = 'INSERT' THEN
        SELECT count(*), count(m.RecNo) INTO v_named, v_held
          FROM (SELECT DISTINCT n.Company, n.RNMoein FROM Moein_New n WHERE n.RNMoein IS NOT NULL ORDER BY 1, 2) k
          LEFT JOIN LATERAL (SELECT m.RecNo FROM Tbl_Acc_DefineMoein m
                              WHERE m.RecNo = k.RNMoein AND m.Company + 0 = k.Company FOR KEY SHARE) m ON true;
    ELSE
        SELECT count(*), count(m.RecNo) INTO v_named, v_held
          FROM (SELECT n.Company, n.RNMoein FROM Moein_New n WHERE n.RNMoein IS NOT NULL
                EXCEPT
                SELECT o.Company, o.RNMoein FROM Moein_Old o
                ORDER BY 1, 2) k
          LEFT JOIN LATERAL (SELECT m.RecNo FROM Tbl_Acc_DefineMoein m
                              WHERE m.RecNo = k.RNMoein AND m.Company + 0 = k.Company FOR KEY SHARE) m ON true;
    END IF;
    -- The installation's role may still write a row naming a Moein that is not there, as data brought from
    -- elsewhere does (a voucher shows such a line as gone).
    IF v_held = v_named OR Main.Fun_IsInstallationRole() THEN
        RETURN NULL;
    END IF;
    IF TG_TABLE_NAME = 'tbl_acc_detaildocumentaccounting' THEN
        SELECT min(n.Row) INTO v_row FROM Moein_New n
         WHERE n.RNMoein IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM (SELECT m.Company FROM Tbl_Acc_DefineMoein m
                                           WHERE m.RecNo = n.RNMoein OFFSET 0) m
                            WHERE m.Company = n.Company);
        RAISE EXCEPTION '%', 'در ردیف(' || coalesce(v_row::text, '') || ')' || TG_ARGV[0] USING ERRCODE = TG_ARGV[1];
    END IF;
    RAISE EXCEPTION '%', TG_ARGV[0] USING ERRCODE = TG_ARGV[1];
END $$;
REVOKE ALL ON FUNCTION Acc.Trg_Acc_MoeinNamed() FROM PUBLIC;

-- Transition-table triggers cannot be replaced in place: the file's one transaction drops and makes them.
DROP TRIGGER IF EXISTS Trg_Acc_MoeinNamed_Insert ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_MoeinNamed_Update ON Tbl_Acc_DetailDocumentAccounting;
CREATE TRIGGER Trg_Acc_MoeinNamed_Insert AFTER INSERT ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING NEW TABLE AS Moein_New
    FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_MoeinNamed(' حساب معین وارد نشده یا نامعتبر است', 'check_violation');
CREATE TRIGGER Trg_Acc_MoeinNamed_Update AFTER UPDATE ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING OLD TABLE AS Moein_Old NEW TABLE AS Moein_New
    FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_MoeinNamed(' حساب معین وارد نشده یا نامعتبر است', 'check_violation');

COMMENT ON FUNCTION Acc.Trg_Acc_MoeinNamed IS
    'Holds the Moeins a statement''s rows name FOR KEY SHARE and refuses a missing one. Trigger function of Trg_Acc_MoeinNamed_* and Trg_Exr_MoeinNamed_*.';
COMMENT ON TRIGGER Trg_Acc_MoeinNamed_Insert ON Tbl_Acc_DetailDocumentAccounting IS
    'New lines hold their Moeins against a delete or change of code, and name none that is not there (Acc.Trg_Acc_MoeinNamed).';
COMMENT ON TRIGGER Trg_Acc_MoeinNamed_Update ON Tbl_Acc_DetailDocumentAccounting IS
    'Changed lines hold their new Moeins against a delete or change of code, and name none that is not there (Acc.Trg_Acc_MoeinNamed).';
