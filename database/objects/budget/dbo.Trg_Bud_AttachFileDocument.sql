-- A budget voucher's files are added, replaced and removed by users who may change budget vouchers (7114; to
-- remove, also who may delete them, 7115) and see the voucher; the voucher's count of attachments follows its
-- files.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_AttachFileDocument()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
BEGIN
    IF TG_WHEN = 'BEFORE' THEN
        IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.RefDocument) IS DISTINCT FROM (OLD.Company, OLD.RefDocument) THEN
            RAISE EXCEPTION 'ضمیمه به سند دیگری منتقل نمی شود' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT Main.Fun_IsInstallationRole() THEN
            IF NOT (TG_OP = 'DELETE' AND Main.Fun_HasRight(7115)) THEN
                PERFORM Acc.Fun_RequireLedgerRight(v_row.Company, 7114);
            END IF;
            IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Bud_HeadDocumentAccounting h
                                                  WHERE h.RecNo = v_row.RefDocument OFFSET 0) h
                            WHERE h.Company = v_row.Company
                              AND dbo.Fun_Bud_DocumentVisible(h.Company, h.RNArm, h.IssuantID)) THEN
                RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'insufficient_privilege';
            END IF;
        END IF;
        RETURN v_row;
    END IF;
    UPDATE Tbl_Bud_HeadDocumentAccounting h
       SET Attach = least((SELECT count(*) FROM Tbl_Bud_AttachFileDocument a
                            WHERE a.Company = h.Company AND a.RefDocument = h.RecNo), 9999)
     WHERE h.RecNo = v_row.RefDocument AND h.Company + 0 = v_row.Company;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Bud_AttachFileDocument() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Bud_AttachFileDocument BEFORE INSERT OR UPDATE OR DELETE
    ON Tbl_Bud_AttachFileDocument FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_AttachFileDocument();
CREATE OR REPLACE TRIGGER Trg_Bud_AttachFileDocument_Count AFTER INSERT OR DELETE
    ON Tbl_Bud_AttachFileDocument FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_AttachFileDocument();

COMMENT ON FUNCTION dbo.Trg_Bud_AttachFileDocument IS
    'Trigger function of Trg_Bud_AttachFileDocument and Trg_Bud_AttachFileDocument_Count.';
COMMENT ON TRIGGER Trg_Bud_AttachFileDocument ON Tbl_Bud_AttachFileDocument IS
    'A budget voucher''s files written under the voucher''s rights by users who see it.';
COMMENT ON TRIGGER Trg_Bud_AttachFileDocument_Count ON Tbl_Bud_AttachFileDocument IS
    'The voucher''s count of attachments follows its files.';
