-- A base document that has an automatic document keeps what that document was made from: its rows' items,
-- units and quantities, its warehouse, kind, date and year, and the document itself, whoever writes (its
-- states, prices and posting still change). The automatic document must go first. Checked once a
-- statement over the rows it touched, so a save of many rows pays one look-up.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_AutoDocumentBase()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_hit boolean;
BEGIN
    -- The posting's marking of states and references moves none of what is kept here.
    IF TG_OP = 'UPDATE' AND Main.Fun_RuleSwitchedOff('Clr.StateOnly') THEN
        RETURN NULL;
    END IF;
    IF TG_TABLE_NAME = 'tbl_clr_headdocument' THEN
        IF TG_OP = 'DELETE' THEN
            SELECT EXISTS (SELECT 1 FROM old_rows o JOIN Clr.Tbl_HeadAutoDocument a
                             ON a.Company = o.Company AND a.RefBase = o.RecNo) INTO v_hit;
        ELSE
            -- (a change's old rows paired with their rows as the statement left them, each looked up by its
            -- key: linear, and the plan kept for the function serves a statement of any size)
            SELECT EXISTS (SELECT 1 FROM old_rows o
                             JOIN Clr.Tbl_HeadAutoDocument a ON a.Company = o.Company AND a.RefBase = o.RecNo
                             JOIN LATERAL (SELECT n.Company, n.RNCellar, n.IndexDocument, n.DocumentDate, n.FiscalYear
                                             FROM Tbl_Clr_HeadDocument n
                                            WHERE n.RecNo = o.RecNo OFFSET 0) n ON n.Company = o.Company
                            WHERE (o.RNCellar, o.IndexDocument, o.DocumentDate, o.FiscalYear)
                                  IS DISTINCT FROM (n.RNCellar, n.IndexDocument, n.DocumentDate, n.FiscalYear))
              INTO v_hit;
        END IF;
    ELSIF TG_OP = 'DELETE' THEN
        SELECT EXISTS (SELECT 1 FROM old_rows o JOIN Clr.Tbl_HeadAutoDocument a
                         ON a.Company = o.Company AND a.RefBase = o.RefRecNo) INTO v_hit;
    ELSE
        SELECT EXISTS (SELECT 1 FROM old_rows o
                         JOIN LATERAL (SELECT n.Company, n.RefRecNo, n.RNObject, n.RNScruple, n.Value, n.PriValue, n.ForValue
                                         FROM Tbl_Clr_DetailDocument n
                                        WHERE n.DRecNo = o.DRecNo OFFSET 0) n ON n.Company = o.Company
                         JOIN Clr.Tbl_HeadAutoDocument a
                           ON a.Company = o.Company AND a.RefBase IN (o.RefRecNo, n.RefRecNo)
                        WHERE (o.RefRecNo, o.RNObject, o.RNScruple, o.Value, o.PriValue, o.ForValue)
                              IS DISTINCT FROM (n.RefRecNo, n.RNObject, n.RNScruple, n.Value, n.PriValue, n.ForValue))
          INTO v_hit;
    END IF;
    IF v_hit THEN
        RAISE EXCEPTION 'از سند فوق در صدور اسناد اتوماتیک استفاده شده است، امکان تغییر/حذف وجود ندارد.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_AutoDocumentBase() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentBase ON Tbl_Clr_HeadDocument;
CREATE TRIGGER Trg_Clr_AutoDocumentBase AFTER DELETE ON Tbl_Clr_HeadDocument
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_AutoDocumentBase();
DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentBaseChange ON Tbl_Clr_HeadDocument;
CREATE TRIGGER Trg_Clr_AutoDocumentBaseChange AFTER UPDATE ON Tbl_Clr_HeadDocument
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT
    EXECUTE FUNCTION Clr.Trg_Clr_AutoDocumentBase();
DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentBase ON Tbl_Clr_DetailDocument;
-- Rows added to a base document are refused by the rows' key check (Clr.Trg_Clr_DetailKeys), in its pass.
DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentBaseInsert ON Tbl_Clr_DetailDocument;
DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentBaseDelete ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Clr_AutoDocumentBaseDelete AFTER DELETE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_AutoDocumentBase();
DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentBaseChange ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Clr_AutoDocumentBaseChange AFTER UPDATE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT
    EXECUTE FUNCTION Clr.Trg_Clr_AutoDocumentBase();

COMMENT ON FUNCTION Clr.Trg_Clr_AutoDocumentBase IS
    'Keeps a base document of an automatic document as it was. Statement trigger of Tbl_Clr_HeadDocument and Tbl_Clr_DetailDocument.';
COMMENT ON TRIGGER Trg_Clr_AutoDocumentBase ON Tbl_Clr_HeadDocument IS
    'Keeps a base document of an automatic document from going.';
COMMENT ON TRIGGER Trg_Clr_AutoDocumentBaseChange ON Tbl_Clr_HeadDocument IS
    'Keeps a base document of an automatic document as it was.';
COMMENT ON TRIGGER Trg_Clr_AutoDocumentBaseDelete ON Tbl_Clr_DetailDocument IS
    'Keeps a base document''s rows as its automatic document was made from them.';
COMMENT ON TRIGGER Trg_Clr_AutoDocumentBaseChange ON Tbl_Clr_DetailDocument IS
    'Keeps a base document''s rows as its automatic document was made from them.';
