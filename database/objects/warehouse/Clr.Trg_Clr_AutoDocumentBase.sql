-- A base document that has an automatic document keeps what that document was made from: its rows' items,
-- units and quantities, its warehouse, kind, date and year, and the document itself, whoever writes (its
-- states, prices and posting still change). The automatic document must go first.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_AutoDocumentBase()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_recno integer;
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_headdocument' THEN
        v_company := OLD.Company;
        v_recno := OLD.RecNo;
    ELSIF TG_OP = 'INSERT' THEN
        v_company := NEW.Company;
        v_recno := NEW.RefRecNo;
    ELSE
        v_company := OLD.Company;
        v_recno := OLD.RefRecNo;
    END IF;
    IF EXISTS (SELECT 1 FROM Clr.Tbl_HeadAutoDocument a WHERE a.Company = v_company AND a.RefBase = v_recno) THEN
        RAISE EXCEPTION 'از سند فوق در صدور اسناد اتوماتیک استفاده شده است، امکان تغییر/حذف وجود ندارد.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_AutoDocumentBase() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentBase ON Tbl_Clr_HeadDocument;
CREATE TRIGGER Trg_Clr_AutoDocumentBase BEFORE DELETE ON Tbl_Clr_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_AutoDocumentBase();
DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentBaseChange ON Tbl_Clr_HeadDocument;
CREATE TRIGGER Trg_Clr_AutoDocumentBaseChange BEFORE UPDATE ON Tbl_Clr_HeadDocument
    FOR EACH ROW WHEN ((OLD.RNCellar, OLD.IndexDocument, OLD.DocumentDate, OLD.FiscalYear)
                       IS DISTINCT FROM (NEW.RNCellar, NEW.IndexDocument, NEW.DocumentDate, NEW.FiscalYear))
    EXECUTE FUNCTION Clr.Trg_Clr_AutoDocumentBase();
DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentBase ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Clr_AutoDocumentBase BEFORE INSERT OR DELETE ON Tbl_Clr_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_AutoDocumentBase();
DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentBaseChange ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Clr_AutoDocumentBaseChange BEFORE UPDATE ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN ((OLD.RefRecNo, OLD.RNObject, OLD.RNScruple, OLD.Value, OLD.PriValue, OLD.ForValue)
                       IS DISTINCT FROM (NEW.RefRecNo, NEW.RNObject, NEW.RNScruple, NEW.Value, NEW.PriValue,
                                         NEW.ForValue))
    EXECUTE FUNCTION Clr.Trg_Clr_AutoDocumentBase();

COMMENT ON FUNCTION Clr.Trg_Clr_AutoDocumentBase IS
    'Keeps a base document of an automatic document as it was. Trigger of Tbl_Clr_HeadDocument and Tbl_Clr_DetailDocument.';
COMMENT ON TRIGGER Trg_Clr_AutoDocumentBase ON Tbl_Clr_HeadDocument IS
    'Keeps a base document of an automatic document as it was.';
COMMENT ON TRIGGER Trg_Clr_AutoDocumentBaseChange ON Tbl_Clr_HeadDocument IS
    'Keeps a base document of an automatic document as it was.';
COMMENT ON TRIGGER Trg_Clr_AutoDocumentBase ON Tbl_Clr_DetailDocument IS
    'Keeps a base document''s rows as its automatic document was made from them.';
COMMENT ON TRIGGER Trg_Clr_AutoDocumentBaseChange ON Tbl_Clr_DetailDocument IS
    'Keeps a base document''s rows as its automatic document was made from them.';
