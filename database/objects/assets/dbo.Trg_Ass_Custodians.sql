-- Appointments of custodians, for every writer: the appointments of one person on one link never overlap
-- (an open one runs on without end), and an appointment whose person is an asset's custodian on the
-- link's place and cost centre keeps its person and start and is not deleted.
CREATE OR REPLACE FUNCTION dbo.Trg_Ass_Custodians()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_other record;
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') AND EXISTS (
           SELECT 1 FROM (SELECT * FROM Tbl_Ass_PlaceCostCenter l WHERE l.RecNo = OLD.RNPlaceCost OFFSET 0) l
             JOIN Tbl_Ass_AssetModify m ON m.Company = l.Company AND m.RNPlace = l.RNPlcAss
                                       AND m.RNCostCenter = l.RNCostCenter AND m.RNResponsible = OLD.RNFormal
            WHERE l.Company = OLD.Company)
       AND (TG_OP = 'DELETE' OR (NEW.RNFormal, NEW.StartDate, NEW.RNPlaceCost)
                                 IS DISTINCT FROM (OLD.RNFormal, OLD.StartDate, OLD.RNPlaceCost)) THEN
        RAISE EXCEPTION '%', 'این شخص به عنوان جمعدار استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF NOT dbo.Fun_Main_ValidSolarDate(NEW.StartDate) OR (NEW.EndDate IS NOT NULL AND NOT dbo.Fun_Main_ValidSolarDate(NEW.EndDate)) THEN
        RAISE EXCEPTION '%', 'تاریخ انتصاب یا عزل نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT r.StartDate, r.EndDate INTO v_other FROM Tbl_Ass_ResponsibleAsset r
     WHERE r.Company = NEW.Company AND r.RNPlaceCost = NEW.RNPlaceCost AND r.RNFormal = NEW.RNFormal
       AND r.RecNo <> NEW.RecNo
       AND r.StartDate <= coalesce(NEW.EndDate, '9999/99/99') AND NEW.StartDate <= coalesce(r.EndDate, '9999/99/99')
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', format('تاریخ انتصاب یا عزل در بازه "%s" تا "%s" قرار دارد.', v_other.StartDate,
                                    coalesce(v_other.EndDate, '    /  /  '))
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Ass_Custodians() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Ass_Custodians BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Ass_ResponsibleAsset
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Ass_Custodians();

COMMENT ON FUNCTION dbo.Trg_Ass_Custodians IS
    'No overlapping appointments of a person on a link; a custodian in use keeps its appointment. Trigger function of Trg_Ass_Custodians.';
COMMENT ON TRIGGER Trg_Ass_Custodians ON dbo.Tbl_Ass_ResponsibleAsset IS
    'Custodian appointments never overlap per person and link (dbo.Trg_Ass_Custodians).';
