-- Only a leaf place gets cost centres, for every writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Ass_PlaceCostCenter()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM 1 FROM Tbl_Ass_PlaceAsset p WHERE p.RecNo = NEW.RNPlcAss AND p.Company + 0 = NEW.Company FOR SHARE;
    IF EXISTS (SELECT 1 FROM Tbl_Ass_PlaceAsset p WHERE p.Company = NEW.Company AND p.Child = NEW.RNPlcAss) THEN
        RAISE EXCEPTION '%', 'برای شاخه انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Ass_PlaceCostCenter() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Ass_PlaceCostCenter BEFORE INSERT OR UPDATE ON dbo.Tbl_Ass_PlaceCostCenter
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Ass_PlaceCostCenter();

COMMENT ON FUNCTION dbo.Trg_Ass_PlaceCostCenter IS
    'Cost centres are linked to leaf places only. Trigger function of Trg_Ass_PlaceCostCenter.';
COMMENT ON TRIGGER Trg_Ass_PlaceCostCenter ON dbo.Tbl_Ass_PlaceCostCenter IS
    'Only a place without children gets cost centres (dbo.Trg_Ass_PlaceCostCenter).';
