-- A treasury line based on a sale invoice settled at issue (AdvertIndex 3998) is written only by the
-- treasury's export of sales (rule 'Exr.SaleExport'), for every writer, the installation role's direct
-- statements too: none is added outside it, and a stored one keeps its base and its amounts, so the sales
-- side's settlement row and the treasury's line always say the same. A line based on a customer's receipt
-- row (3999) that the export sent (the row names the line's document) keeps its base and amounts the same
-- way; the treasury's own windows may still base a deposit on a receipt row. Deleting the document takes
-- the export back (Exr.Trg_SaleExportLink).
CREATE OR REPLACE FUNCTION Exr.Trg_SaleExportLines()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_RuleSwitchedOff('Exr.SaleExport') THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
        IF NEW.AdvertIndex IN (3998) THEN
            RAISE EXCEPTION '%', 'ردیف خزانه بر مبنای فروش را تنها صدور سند خزانه از فروش ثبت می کند.'
                USING ERRCODE = 'check_violation', DETAIL = format('line %s', NEW.DRecNo);
        END IF;
        RETURN NEW;
    END IF;
    IF (OLD.AdvertIndex IN (3998) OR NEW.AdvertIndex IN (3998)
        OR (OLD.AdvertIndex = 3999
            AND EXISTS (SELECT 1 FROM Sal.Tbl_RecieveInfo r
                         WHERE r.Company = OLD.Company AND r.RecNo = OLD.AdvertRecNo AND r.RefExchange = OLD.RefRecNo)))
       AND (OLD.Company, OLD.RefRecNo, OLD.AdvertIndex, OLD.AdvertRecNo, OLD.Num, OLD.Rial, OLD.RateValuta, OLD.DRNValuta)
           IS DISTINCT FROM
           (NEW.Company, NEW.RefRecNo, NEW.AdvertIndex, NEW.AdvertRecNo, NEW.Num, NEW.Rial, NEW.RateValuta, NEW.DRNValuta) THEN
        RAISE EXCEPTION '%', 'ردیف خزانه بر مبنای فروش جز با حذف سند خزانه تغییر نمی کند.'
            USING ERRCODE = 'check_violation', DETAIL = format('line %s', OLD.DRecNo);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Exr.Trg_SaleExportLines() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_SaleExportLines ON Tbl_Exr_DetailDocument;
CREATE TRIGGER Trg_SaleExportLines BEFORE INSERT OR UPDATE ON Tbl_Exr_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Exr.Trg_SaleExportLines();

COMMENT ON FUNCTION Exr.Trg_SaleExportLines IS
    'Holds the treasury lines based on sales to the export that wrote them. Trigger function of Trg_SaleExportLines.';
COMMENT ON TRIGGER Trg_SaleExportLines ON Tbl_Exr_DetailDocument IS
    'Treasury lines based on sales are written by the export only (Exr.Trg_SaleExportLines).';
