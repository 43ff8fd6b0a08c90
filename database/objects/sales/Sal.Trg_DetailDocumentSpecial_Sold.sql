-- A warehouse row's attribute values never fall below what sale rows invoiced of the services they measure
-- (Sal.Fun_AttributeServiceOpen). Checked at commit: the warehouse save replaces a row's set (its values
-- deleted and written again) within one transaction.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailDocumentSpecial_Sold()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row integer;
BEGIN
    IF TG_TABLE_NAME = 'tbl_detaildocumentspecial' THEN
        IF OLD.TagSystem <> 1 THEN
            RETURN NULL;
        END IF;
        v_row := OLD.RefDRecNo;
    ELSE
        SELECT s.RefDRecNo INTO v_row FROM (SELECT * FROM Clr.Tbl_DetailDocumentSpecial s
                                                    WHERE s.RecNo = OLD.refRecNo OFFSET 0) s
         WHERE s.Company = OLD.Company AND s.TagSystem = 1;
    END IF;
    IF v_row IS NOT NULL
       AND EXISTS (SELECT 1 FROM Sal.Fun_AttributeServiceOpen(OLD.Company, ARRAY[v_row]) o WHERE o.OpenQty < 0
                   UNION ALL
                   -- A service no longer measured at all while sale rows still invoice it.
                   SELECT 1 FROM Sal.Tbl_DetailDocument x
                    WHERE x.Company = OLD.Company AND x.RecNoAdvert = v_row AND x.KindOfService = 2
                      AND coalesce(x.DIndexStatus, 1) <> 3
                      AND Sal.Fun_IsAttributeServiceRow(x.Company, x.IndexAdvert, x.RecNoAdvert, x.KindOfService)
                      AND NOT EXISTS (SELECT 1 FROM Sal.Fun_AttributeServiceOpen(OLD.Company, ARRAY[v_row]) m
                                       WHERE m.RefService = x.RNObject)) THEN
        RAISE EXCEPTION '%', 'مقدار ویژگی ردیف انبار کمتر از مقدار فروخته شده خدمت آن است.'
            USING ERRCODE = 'check_violation', DETAIL = format('warehouse row %s', v_row);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailDocumentSpecial_Sold() FROM PUBLIC;

-- Constraint triggers are not replaced in place.
DROP TRIGGER IF EXISTS Trg_DetailDocumentSpecial_Sold ON Clr.Tbl_DetailDocumentSpecial;
DROP TRIGGER IF EXISTS Trg_DetailDocumentSpecialAndValue_Sold ON Clr.Tbl_DetailDocumentSpecialAndValue;
CREATE CONSTRAINT TRIGGER Trg_DetailDocumentSpecial_Sold
    AFTER UPDATE OR DELETE ON Clr.Tbl_DetailDocumentSpecial DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailDocumentSpecial_Sold();
CREATE CONSTRAINT TRIGGER Trg_DetailDocumentSpecialAndValue_Sold
    AFTER UPDATE OR DELETE ON Clr.Tbl_DetailDocumentSpecialAndValue DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailDocumentSpecial_Sold();

COMMENT ON FUNCTION Sal.Trg_DetailDocumentSpecial_Sold IS
    'Refuses, at commit, a warehouse row''s attribute values below what sale rows invoiced of their services. Trigger function of Trg_DetailDocumentSpecial_Sold and Trg_DetailDocumentSpecialAndValue_Sold.';
COMMENT ON TRIGGER Trg_DetailDocumentSpecial_Sold ON Clr.Tbl_DetailDocumentSpecial IS
    'Attribute values stay at least what sale rows invoiced of them (Sal.Trg_DetailDocumentSpecial_Sold).';
COMMENT ON TRIGGER Trg_DetailDocumentSpecialAndValue_Sold ON Clr.Tbl_DetailDocumentSpecialAndValue IS
    'Attribute values stay at least what sale rows invoiced of them (Sal.Trg_DetailDocumentSpecial_Sold).';
